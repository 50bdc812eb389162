#pragma once
#include <functional>

#include "platform/application.h"

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls an assigned handler with the exception hook around it.
inline void Fire(const TNotifyEvent& ev, TObject* sender) {
  if (ev && Application)
    Application->Invoke(sender, [&] { ev(sender); });
  else if (ev)
    ev(sender);
}
