// The grid's named bitmaps and numbered cursors, loaded once from the program's resources.
#include <QCursor>
#include <QPixmap>
#include <map>
#include <memory>
#include <string>

#include "extgrid/ExtGrid.h"

// Makes the grid's resources of the static library known to Qt.
static void initGridResources() {
  Q_INIT_RESOURCE(extgrid);
}

const TBitmap& GridBitmap(const std::string& Name) {
  static std::map<std::string, std::unique_ptr<TBitmap>> cache;
  auto& slot = cache[Name];
  if (!slot) {
    initGridResources();
    slot = std::make_unique<TBitmap>();
    slot->LoadFromResourceName(Name);
    slot->setTransparent(true);
  }
  return *slot;
}

const QCursor& GridCursor(int Id) {
  static std::map<int, QCursor> cache;
  auto it = cache.find(Id);
  if (it == cache.end()) {
    initGridResources();
    const QPixmap pm(QStringLiteral(":/cursors/%1.png").arg(Id));
    if (pm.isNull()) throw EResNotFound("Resource " + std::to_string(Id) + " not found");
    // The grid's cursors point with their centre.
    it = cache.emplace(Id, QCursor(pm, pm.width() / 2, pm.height() / 2)).first;
  }
  return it->second;
}
