// Column titles of the list windows show whole in the screen's face.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "gridbase/ColStringGrid.h"
#include "platform/codepage.h"
#include "tests/support/fixture.h"

namespace {
struct ListWindow {
  const char* name;
  TColStringGrid* (*grid)();
};

void PrintTo(const ListWindow& w, std::ostream* os) {
  *os << w.name;
}

const ListWindow kWindows[] = {
    {"Grupy", [] { return OknoEdGrup->sgGrupy; }},
    {"Jednostki", [] { return OknoEdJednost->sgJedn; }},
};

class ListTitles : public ProgramTest, public ::testing::WithParamInterface<ListWindow> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};
}  // namespace

TEST_P(ListTitles, EveryTitleShowsWholeWithinItsGrid) {
  TColStringGrid* g = GetParam().grid();
  int columns = 0;
  for (int c = 0; c < g->ColCount(); ++c) {
    SCOPED_TRACE(g->Cells(c, 0));
    TColStringColumnItem* item = g->Columns()[c];
    const QFontMetrics fm(item->HeaderFont()->qfont());
    // The text starts 2 pixels into the cell and keeps 2 pixels off its right edge.
    const QRect text(0, 0, g->ColWidths(c) - 4, g->RowHeights(0) - 2);
    const QRect needed =
        fm.boundingRect(text, Qt::AlignLeft | Qt::TextWordWrap, toQ(item->Caption()));
    EXPECT_LE(needed.width(), text.width());
    EXPECT_LE(needed.height(), text.height());
    columns += g->ColWidths(c) + g->GridLineWidth();
  }
  // Within the grid's borders.
  EXPECT_LE(columns, g->width() - 4);
}

INSTANTIATE_TEST_SUITE_P(Windows, ListTitles, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });
