/*
 * Wraps a QListWidget as the library's list box. Its items are reached as TStrings through an
 * adapter that reads and writes the widget's rows directly and throws on an index out of range.
 */
#include "platform/listbox.h"

#include <QSignalBlocker>

#include "platform/sysutils.h"

namespace {
class ListItems : public TStrings {
 public:
  explicit ListItems(QListWidget* l) : l_(l) {}
  int Count() const override { return l_->count(); }
  std::string Get(int i) const override {
    check(i);
    return fromQ(l_->item(i)->text());
  }
  void Put(int i, const std::string& s) override {
    check(i);
    l_->item(i)->setText(toQ(s));
  }
  void Insert(int i, const std::string& s) override {
    // Inserting at Count appends; any other index outside 0..Count reaches check, which throws.
    if (i < 0 || i > Count()) check(i);
    QSignalBlocker b(l_);
    l_->insertItem(i, toQ(s));
  }
  void Delete(int i) override {
    check(i);
    QSignalBlocker b(l_);
    // takeItem only unlinks the row, so the row is deleted here.
    delete l_->takeItem(i);
  }
  void Clear() override {
    QSignalBlocker b(l_);
    l_->clear();
  }

 private:
  void check(int i) const {
    if (i < 0 || i >= Count()) throw Exception("List index out of bounds (" + IntToStr(i) + ")");
  }
  QListWidget* l_;
};
}  // namespace

TListBox::TListBox(QWidget* parent)
    : TControlT<QListWidget>(parent), items_(std::make_unique<ListItems>(this)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(this, &QListWidget::itemClicked,
                   [this](QListWidgetItem*) { Fire(OnClick, this); });
}

TListBox::~TListBox() = default;

void TListBox::setItemIndex(int i) {
  QSignalBlocker b(this);
  // An index out of range, such as 5 in a list of 3, clears both the current row and the
  // selection. The list's signals are blocked throughout, so none of them fires.
  if (i < 0 || i >= count()) {
    setCurrentRow(-1);
    clearSelection();
  } else {
    setCurrentRow(i);
  }
}
