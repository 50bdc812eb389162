#pragma once
// A shop of several simulated registers, each on its own port: the register a call reached, and
// the answers of the windows an action opens on its way to a register.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "editors/s_e_nagl.h"
#include "mainwindow/serwis_00.h"
#include "platform/forms.h"
#include "platform/sysutils.h"
#include "settings/uUstawZegar.h"
#include "zorpi/simcontrol.h"

namespace kasy_na_portach {

inline std::string Port(int port) {
  return "COM" + std::to_string(port);
}
// A direct line of KONFIG.TXT for register nr on the port.
inline std::string LiniaKasy(int nr, int port) {
  return "$" + std::to_string(nr) + "\t" + Port(port) + ":9600:MUX0:1\t5\tNelbo";
}
// The register a KONFIG.TXT line is for; -1 for another line.
inline int NrLinii(const std::string& l) {
  if (l.size() < 2 || l[0] != '$') return -1;
  return std::atoi(l.c_str() + 1);
}

// The register number the call's request names; -1 for none.
inline int NrWywolania(const zorpisim::LoggedCall& c) {
  for (const auto& [nazwa, linie] : c.files)
    if (UpperCase(nazwa).find("KONFIG") == std::string::npos && !linie.empty() &&
        linie[0].size() > 1 && linie[0][0] == '#')
      return std::atoi(linie[0].c_str() + 1);
  return -1;
}

// The port the call's request reached through KONFIG.TXT as the call saw it; 0 for a call that
// names no register.
inline int PortWywolania(const zorpisim::LoggedCall& c) {
  const int nr = NrWywolania(c);
  const std::vector<std::string>* konfig = nullptr;
  for (const auto& [nazwa, linie] : c.files)
    if (UpperCase(nazwa).find("KONFIG") != std::string::npos) konfig = &linie;
  if (nr < 0 || !konfig) return 0;
  for (const std::string& l : *konfig)
    if (NrLinii(l) == nr) {
      const size_t com = l.find("COM");
      return com == std::string::npos ? -1 : std::atoi(l.c_str() + com + 3);
    }
  return -1;
}

// The user types the port into the page's field and leaves it.
inline void WpiszPort(TOknoGlowne& W, int port) {
  QTest::mouseClick(W.sePortSzeregowy, Qt::LeftButton);
  QTest::keyClick(W.sePortSzeregowy, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W.sePortSzeregowy, QString::number(port));
  QTest::keyClick(W.sePortSzeregowy, Qt::Key_Tab);
  ASSERT_EQ(W.sePortSzeregowy->Value(), port);
}
// "Wymiana danych z kasą": only these rows ticked, the operation chosen, "Wykonaj".
inline void Wymiana(TOknoGlowne& W, std::initializer_list<int> wiersze, int operacja) {
  W.pcGlowna->setActivePage(W.tsDane);
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W.Check(i)->setCheckedProp(false);
  for (int i : wiersze) W.Check(i)->setCheckedProp(true);
  W.rgOperacja->setItemIndex(operacja);
  QTest::mouseClick(W.KlawOZK, Qt::LeftButton);
}
// The register box is hidden on the page; shown here, the next entry is picked by key.
inline void WybierzNastepnaKase(TOknoGlowne& W) {
  W.cbWyborKasy->setVisible(true);
  W.cbWyborKasy->setFocus();
  QTest::keyClick(W.cbWyborKasy, Qt::Key_Down);
  W.cbWyborKasy->setVisible(false);
}

// The clock window: the register's date and time OK.
inline int ZegarOK(TForm&) {
  QTest::mouseClick(fUstawZegar->Button1, Qt::LeftButton);
  return fUstawZegar->ModalResult();
}
// The header window: "kasa", then "Odczyt", in the window shown.
inline int NaglowekZKasy(TForm& f) {
  f.show();
  OknoNaglowek->RadioGroupOZ->setItemIndex(1);
  QTest::mouseClick(OknoNaglowek->KlawOdczytaj, Qt::LeftButton);
  f.hide();
  return mrCancel;
}

}  // namespace kasy_na_portach
