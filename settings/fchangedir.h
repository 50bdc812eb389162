#pragma once
#include <string>

#include "platform/forms.h"

class TfChangeDirectory : public TForm {
 public:
  TfChangeDirectory();
  void UstawKatalog(const std::string& Katalog) { katalog_ = Katalog; }
  const std::string& Katalog() const { return katalog_; }

 private:
  std::string katalog_;
};

extern TfChangeDirectory* fChangeDirectory;
