// Every kind of edit the program shows takes a paste and an input method's text as a plain
// QLineEdit does with the same text, caret and selection, then keeps to its own rule: it shows the
// plain edit's text as its rule has it, or refuses, or (a paste its rule would cut) takes the
// pasted text whole; never anything else. What changed is undone by Ctrl+Z, a paste after typing
// as a step of its own.
#include <QComboBox>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "gridbase/EsgSpin.h"
#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/codepage.h"
#include "platform/grids.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"
#include "tests/gridbase/edit_host.h"
#include "tests/gridbase/plain_edit_table.h"

namespace plain_edit_table {

std::optional<QString> Octet(const QString& t, const QString&) {
  if (t.isEmpty() || !AllOf(t, "0123456789")) return std::nullopt;
  qsizetype zeros = 0;
  while (zeros + 1 < t.size() && t.at(zeros) == QLatin1Char('0')) ++zeros;
  const QString n = t.mid(zeros);
  if (n.size() > 3 || n.toInt() > 255) return std::nullopt;
  return n;
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> all = {
      {"edit of 4 characters",
       [](QWidget* h) {
         auto* e = new TEdit(h);
         e->show();
         e->setMaxLength(4);
         // The length refuses growth only.
         return Made{e,
                     [](const QString& t, const QString& before) {
                       return t.size() <= std::max<qsizetype>(4, before.size())
                                  ? std::optional<QString>(t)
                                  : std::nullopt;
                     },
                     {}};
       }},
      {"mask edit without a mask",
       [](QWidget* h) {
         auto* e = new TMaskEdit(h);
         e->show();
         return Made{e, Any, {}};
       }},
      {"address octet",
       [](QWidget* h) {
         auto* e = new TIPAddrEdit(h);
         e->show();
         // The first up to three characters of what comes in must read as an octet; a paste's
         // number goes in as a plain edit puts it (a lone 0 no text) and must leave an octet.
         const auto first = [](const QString& brought) {
           return Octet(brought.trimmed().left(3), {});
         };
         return Made{e->IpEdit(2),
                     Octet,
                     {},
                     {},
                     true,
                     [first](const QString& brought) { return first(brought).has_value(); },
                     [first](const QString& brought, const QString& before, int at, int length) {
                       QString t = before == QLatin1String("0") ? QString() : before;
                       if (t.isEmpty()) at = length = 0;
                       t.replace(at, length, *first(brought));
                       return t.size() <= 3 ? Octet(t, {}) : std::nullopt;
                     }};
       }},
      {"currency rate",
       [](QWidget* h) {
         auto* e = new TFloatSpinEdit(h);
         e->show();
         e->setMaxLength(9);
         return Made{e,
                     [](const QString& t, const QString&) {
                       return t.size() <= 9 && AllOf(t, "+-0123456789,") ? std::optional<QString>(t)
                                                                         : std::nullopt;
                     },
                     {}};
       }},
      {"combo box",
       [](QWidget* h) {
         auto* e = new TComboBox(h);
         e->show();
         return Made{e->lineEdit(), Any, {}};
       }},
      {"grid's cell editor",
       [](QWidget* h) {
         auto* g = new TStringGrid(h);
         g->SetBounds(0, 0, 300, 120);
         g->show();
         g->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                    goEditing, goAlwaysShowEditor});
         g->SetFocus();
         return Made{g->InplaceEditor(), Any, [g] { g->InplaceEditor()->setFocus(); }};
       }},
      {"spin edit",
       [](QWidget* h) {
         auto* e = new TEsgSpinEdit(h);
         e->show();
         // What a key could not type is dropped from a paste.
         const Rule kept = [](const QString& t, const QString&) {
           QString k;
           for (QChar c : t)
             if (c.isDigit() || (c == QLatin1Char('-') && k.isEmpty())) k += c;
           return std::optional<QString>(k);
         };
         return Made{e, kept, {}, [](const QString& t) {
                       return AllOf(t, "-0123456789") && t.lastIndexOf('-') <= 0;
                     }};
       }},
      {"advanced grid's cell editor",
       [](QWidget* h) {
         auto* g = new TExtStringGrid(h);
         g->SetBounds(0, 0, 300, 120);
         g->show();
         TGridOptions o = g->Options();
         o.Include(goEditing);
         g->setOptions(o);
         g->MoveColRow(1, 1, true, true);
         auto open = [g] {
           g->SetFocus();
           if (!g->InplaceEditor() || !g->InplaceEditor()->isVisible())
             QTest::keyClick(g, Qt::Key_F2);
         };
         open();
         return Made{g->InplaceEditor(), Any, open};
       }},
  };
  return all;
}

class PlainEditTable : public EditHostTest {};

TEST_F(PlainEditTable, EveryEditTakesWhatAPlainEditTakesThenItsOwnRule) {
  showAndFocus(other);
  CompareWithPlain(host.get(), Kinds());
}

}  // namespace plain_edit_table
