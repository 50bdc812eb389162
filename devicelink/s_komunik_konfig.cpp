#include "devicelink/s_komunik_konfig.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/modkonf.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik_pliki.h"
#include "devicelink/s_ozk.h"
#include "platform/application.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/maskedit.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
constexpr uint16_t kNieMoznaOtworzycPlikuWejsciowego = 6;
constexpr uint16_t kNieMoznaOtworzycPlikuKonfiguracji = 7;

std::vector<std::string> Podziel(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep)
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

std::string Zlacz(const std::vector<std::string>& czesci, char sep) {
  std::string out;
  for (std::size_t i = 0; i < czesci.size(); ++i) out += (i ? std::string(1, sep) : "") + czesci[i];
  return out;
}

long long NaLiczbe(const std::string& s, long long min, long long max) {
  const long long v = StrToInt(s);
  if (v < min || v > max) throw ERangeError();
  return v;
}
uint8_t NaBajt(const std::string& s) {
  return static_cast<uint8_t>(NaLiczbe(s, 0, 255));
}
uint16_t NaSlowo(const std::string& s) {
  return static_cast<uint16_t>(NaLiczbe(s, 0, 65535));
}

// The connection page as it stands now.
TStronaKomunikacji Strona() {
  const TUslugiOknaGlownego* o = OknoGlowneUslugi();
  return o ? o->StronaKomunikacji() : TStronaKomunikacji{};
}

int32_t SzybkoscZeStrony(const TStronaKomunikacji& s) {
  switch (s.Szybkosc) {
    case 3:
      return 57600;
    case 2:
      return 28800;
    case 1:
      return 19200;
    default:
      return 9600;
  }
}

// The page's connection into p.
void PolaczenieZeStrony(TParametryKomunikacji& p, uint16_t TimeO) {
  const TStronaKomunikacji s = Strona();
  p.NrPort = static_cast<uint8_t>(s.PortSzeregowy);
  p.NrMux = static_cast<uint8_t>(std::max(0, s.Mux));
  p.NrKanal = static_cast<uint8_t>(s.Kanal + 1);
  p.BaudRate = SzybkoscZeStrony(s);
  p.TimeO = TimeO;
}

void ParametryZeStrony(uint16_t TimeO) {
  PolaczenieZeStrony(ParametryKomunikacji, TimeO);
}

bool PoleDozwolone(const std::string& tekst, const std::string& nazwa) {
  if (tekst.find_first_of("\t\r\n:") == std::string::npos) return true;
  Dzwiek();
  Application->MessageBox(
      nazwa + " zawiera niedozwolony znak (tabulator, koniec wiersza lub dwukropek).",
      "Błąd w parametrach połączenia", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  return false;
}

std::vector<std::string> NaglowekIn(const std::string& nr) {
  return {"#" + nr, "#", "#"};
}

// The register's number a KONFIG.TXT line is for ("$2" TAB ...), -1 for another line.
int RejestrLiniiKonfig(const std::string& linia) {
  if (linia.size() < 2 || linia[0] != '$') return -1;
  const std::string nr = linia.substr(1, linia.find('\t') - 1);
  if (nr.empty() || nr.size() > 3 || nr.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return static_cast<int>(StrToInt(nr));
}

// A serial line, a modem's or a LAN controller's: one register may have one of each.
char RodzajPolaczenia(const std::string& linia) {
  const std::vector<std::string> pola = Podziel(linia, '\t');
  const std::vector<std::string> c = Podziel(pola.size() >= 2 ? pola[1] : std::string(), ':');
  const char rodzaj = c.size() >= 3 && !c[2].empty() ? c[2].back() : '0';
  return rodzaj == '2' || rodzaj == '5' ? rodzaj : '0';
}

std::vector<std::string>::const_iterator LiniaNumeru(const std::vector<std::string>& linie,
                                                     int NrKasy, char Rodzaj) {
  return std::find_if(linie.begin(), linie.end(), [NrKasy, Rodzaj](const std::string& l) {
    return RejestrLiniiKonfig(l) == NrKasy && RodzajPolaczenia(l) == Rodzaj;
  });
}

// The library reaches a number through its first line: the line of the connection in use goes
// before the number's lines of the other kinds, every other line keeping its order.
void NaPierwszymMiejscu(std::vector<std::string>& linie, size_t ta) {
  const int rejestr = RejestrLiniiKonfig(linie[ta]);
  for (size_t i = 0; i < ta; ++i)
    if (RejestrLiniiKonfig(linie[i]) == rejestr) {
      std::rotate(linie.begin() + static_cast<std::ptrdiff_t>(i),
                  linie.begin() + static_cast<std::ptrdiff_t>(ta),
                  linie.begin() + static_cast<std::ptrdiff_t>(ta) + 1);
      return;
    }
}

// The line among the lines: in place of its register's line of its kind of connection, or last
// when the file has none; lines of the other kinds stay.
void UstawLinieKonfig(std::vector<std::string>& linie, const std::string& linia) {
  const auto ta = LiniaNumeru(linie, RejestrLiniiKonfig(linia), RodzajPolaczenia(linia));
  const size_t miejsce = static_cast<size_t>(ta - linie.cbegin());
  if (miejsce < linie.size())
    linie[miejsce] = linia;
  else
    linie.push_back(linia);
  NaPierwszymMiejscu(linie, miejsce);
}

// A run that reaches a register before it has told its number (the connect, the refresh, the
// number query) writes its line under an assumed number, which may be another register's. That
// line is provisional: every write of the run starts from the file as it was when the run began
// and goes in as a set for a while, whose note has the next start put the file back after a
// kill; the register's told number takes the line over (PotwierdzNrKasy), and a run that ends
// with no number told (a failed connect or refresh) gives the file back byte for byte.
struct TRunDoPotwierdzenia {
  int glebokosc = 0;
  bool potwierdzony = false;
  std::vector<std::string> linie;
  std::string tymczasowa;            // the line written last under the assumed number
  bool odmowa = false;               // a number of another connection was told and refused
  std::unique_ptr<TFileSet> zestaw;  // the provisional file in place
  // Where no set could be made, the file as the run found it, put back at its end.
  bool wprost = false;
  bool byl = false;
  bool czytelny = false;
  std::string bajty;
};
TRunDoPotwierdzenia& RunDoPotwierdzenia() {
  static TRunDoPotwierdzenia r;
  return r;
}
bool LiniaTymczasowa() {
  const TRunDoPotwierdzenia& r = RunDoPotwierdzenia();
  return r.glebokosc > 0 && !r.potwierdzony;
}

// The file as the run found it back in place; false, after telling the user, when it could not
// go back (the set's note then has the next start put it back).
bool OddajTymczasowy(TRunDoPotwierdzenia& r) {
  const std::unique_ptr<TFileSet> zestaw = std::move(r.zestaw);
  if (!zestaw || zestaw->GiveBack()) return true;
  PokazNieZapamietanoParametrow();
  return false;
}

bool ZapiszLinieKonfig(const std::vector<std::string>& linie) {
  return ZapiszPlikParametrow(NazwaPlikuKonfig, linie, RodzajPlikuParametrow::Konfiguracja,
                              kNieMoznaOtworzycPlikuKonfiguracji);
}

// A kill between two provisional writes leaves the file the run found.
bool ZapiszLinieTymczasowo(TRunDoPotwierdzenia& r, const std::vector<std::string>& linie) {
  if (!OddajTymczasowy(r)) return false;
  const bool zapisany = ZapiszPlikParametrowNaChwile(NazwaPlikuKonfig, linie, r.zestaw);
  r.wprost = r.wprost || (zapisany && !r.zestaw);
  return zapisany;
}

// The line under the register's own number, whatever number it was made with.
std::string LiniaKasy(uint8_t NrKasy, const std::string& linia) {
  const size_t Tab = linia.find('\t');
  return "$" + IntToStr(NrKasy) + (Tab == std::string::npos ? std::string() : linia.substr(Tab));
}

uint8_t NumerDoLinii(uint8_t NrKasy) {
  return std::clamp<uint8_t>(NrKasy, 1, 99);
}

// The kind of connection the page uses.
char RodzajStrony() {
  const int mux = Strona().Mux;
  return mux == 2 ? '2' : mux == 5 ? '5' : '0';
}

// The first line of any number that reaches this connection of this kind.
std::vector<std::string>::const_iterator LiniaPolaczenia(const std::vector<std::string>& linie,
                                                         char Rodzaj,
                                                         const std::string& Polaczenie) {
  return std::find_if(linie.begin(), linie.end(), [&](const std::string& l) {
    return RodzajPolaczenia(l) == Rodzaj && PolaczenieLiniiKonfig(l) == Polaczenie;
  });
}

// The old line of a register found on another connection, reaching it where it answered: a
// serial line takes the port, speed and channel, a modem's the phone number, a LAN controller's
// the address and port; every other field stays.
std::string ZNowymPolaczeniem(const std::string& Stara, const std::string& Nowa) {
  std::vector<std::string> s = Podziel(Stara, '\t');
  const std::vector<std::string> n = Podziel(Nowa, '\t');
  const char rodzaj = RodzajPolaczenia(Stara);
  if (rodzaj == '0') {
    if (s.size() >= 2 && n.size() >= 2) s[1] = n[1];
  } else if (s.size() >= 5 && n.size() >= 5) {
    std::vector<std::string> c = Podziel(s[4], ':');
    const std::vector<std::string> nc = Podziel(n[4], ':');
    if (rodzaj == '2' && !c[0].empty() && !nc[0].empty())
      c[0] = c[0].substr(0, 1) + nc[0].substr(1);
    if (rodzaj == '5' && c.size() >= 4 && nc.size() >= 4) {
      c[2] = nc[2];
      c[3] = nc[3];
    }
    s[4] = Zlacz(c, ':');
  }
  return Zlacz(s, '\t');
}

// A register answered where its number's line does not name it: moved (a cable, a renumbered
// adapter, another phone) or another register with the same number. No the default.
bool ZgodaNaPrzeniesienie(const std::string& Polaczenie, uint8_t NrKasy, const std::string& Inna) {
  Dzwiek();
  const std::string Nr = IntToStr(NrKasy);
  return Application->MessageBox(
             "Kasa na " + Polaczenie + " podała numer " + Nr +
                 ", który w pliku KONFIG.TXT ma kasa na " + Inna + ".\r\rCzy kasa nr " + Nr +
                 " jest teraz na " + Polaczenie + " zamiast na " + Inna + "?\rTak: linia kasy nr " +
                 Nr + " otrzyma połączenie " + Polaczenie +
                 " (pozostałe pola bez zmian).\rNie: plik KONFIG.TXT pozostaje bez zmian, a "
                 "czynność zostanie przerwana (dwie kasy nie mogą mieć tego samego numeru).",
             "Uwaga", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL) == IDYES;
}

}  // namespace

std::string PolaczenieLiniiKonfig(const std::string& Linia) {
  if (RejestrLiniiKonfig(Linia) < 0) return {};
  const std::vector<std::string> pola = Podziel(Linia, '\t');
  if (pola.size() < 2) return {};
  const std::vector<std::string> c = Podziel(pola[1], ':');
  const std::string port = UpperCase(Trim(c[0]));
  const char rodzaj = c.size() >= 3 && !c[2].empty() ? c[2].back() : '0';
  const std::vector<std::string> p5 = Podziel(pola.size() >= 5 ? pola[4] : std::string(), ':');
  switch (rodzaj) {
    case '1':
    case '3':
    case '4':
      return port + ", kanał " + (c.size() >= 4 ? Trim(c[3]) : std::string("1"));
    case '2':
      return "tel. " + Trim(p5[0].empty() ? p5[0] : p5[0].substr(1));
    case '5':
      return p5.size() >= 4 ? Trim(p5[2]) + ":" + Trim(p5[3]) : port;
    default:
      return port;
  }
}

std::string LiniaKonfigKasy(uint8_t NrKasy) {
  std::vector<std::string> linie;
  if (!ReadTextLines(NazwaPlikuKonfig, linie)) return {};
  const auto l = LiniaNumeru(linie, NrKasy, RodzajStrony());
  return l == linie.end() ? std::string() : *l;
}

std::string LiniaKonfigStrony() {
  std::vector<std::string> linie;
  if (!ReadTextLines(NazwaPlikuKonfig, linie)) return {};
  TParametryKomunikacji p = ParametryKomunikacji;
  PolaczenieZeStrony(p, 0);
  const std::string tu =
      PolaczenieLiniiKonfig(LiniaKonfigTxt(1, p, Pole5ZeStronyKomunikacji(p.NrMux)));
  // The page's register's own line first; another number's on the same connection else.
  const auto l = LiniaNumeru(linie, NrKasyStronyKomunikacji(), RodzajStrony());
  if (l != linie.end() && PolaczenieLiniiKonfig(*l) == tu) return *l;
  const auto inna = LiniaPolaczenia(linie, RodzajStrony(), tu);
  return inna == linie.end() ? std::string() : *inna;
}

std::string LiniaHaslaStrony() {
  if (RodzajStrony() != '0') return LiniaKonfigStrony();
  // Over a direct line, the page's register's own modem or LAN line.
  std::vector<std::string> linie;
  if (!ReadTextLines(NazwaPlikuKonfig, linie)) return {};
  for (char rodzaj : {'2', '5'}) {
    const auto l = LiniaNumeru(linie, NrKasyStronyKomunikacji(), rodzaj);
    if (l != linie.end()) return *l;
  }
  return {};
}

bool PrzenumerujLinieKonfig(uint8_t Stary, uint8_t Nowy) {
  std::vector<std::string> linie;
  if (!ReadTextLines(NazwaPlikuKonfig, linie)) linie.clear();
  const char rodzaj = RodzajStrony();
  const auto stara = LiniaNumeru(linie, Stary, rodzaj);
  if (stara == linie.end() || Stary == Nowy) return true;
  const std::string nowa = LiniaKasy(Nowy, *stara);
  // In its own place, unless the number has a line of the kind already.
  const size_t miejsce = static_cast<size_t>(stara - linie.cbegin());
  if (LiniaNumeru(linie, Nowy, rodzaj) == linie.end()) {
    linie[miejsce] = nowa;
    NaPierwszymMiejscu(linie, miejsce);
  } else {
    linie.erase(stara);
    UstawLinieKonfig(linie, nowa);
  }
  return ZapiszLinieKonfig(linie);
}

bool ZapiszKonfigTxt(const std::string& Linia) {
  TRunDoPotwierdzenia& r = RunDoPotwierdzenia();
  if (LiniaTymczasowa()) {
    std::vector<std::string> linie = r.linie;
    UstawLinieKonfig(linie, Linia);
    if (!ZapiszLinieTymczasowo(r, linie)) return false;
    r.tymczasowa = Linia;
    return true;
  }
  std::vector<std::string> linie;
  if (!ReadTextLines(NazwaPlikuKonfig, linie)) linie.clear();
  UstawLinieKonfig(linie, Linia);
  return ZapiszLinieKonfig(linie);
}

TKonfigTxtDoPotwierdzenia::TKonfigTxtDoPotwierdzenia() {
  TRunDoPotwierdzenia& r = RunDoPotwierdzenia();
  if (r.glebokosc++ > 0) return;
  r = TRunDoPotwierdzenia{};
  r.glebokosc = 1;
  r.byl = FileExists(NazwaPlikuKonfig);
  r.czytelny = !r.byl || ReadFileBytes(NazwaPlikuKonfig, r.bajty);
  if (!ReadTextLines(NazwaPlikuKonfig, r.linie)) r.linie.clear();
}

TKonfigTxtDoPotwierdzenia::~TKonfigTxtDoPotwierdzenia() {
  TRunDoPotwierdzenia& r = RunDoPotwierdzenia();
  if (--r.glebokosc > 0) return;
  TRunDoPotwierdzenia Run = std::exchange(r, TRunDoPotwierdzenia{});
  if (!OddajTymczasowy(Run) || !Run.wprost || Run.potwierdzony || !Run.czytelny) return;
  const bool Przywrocony =
      Run.byl ? ReplaceFileBytes(NazwaPlikuKonfig, Run.bajty) : DeleteFile(NazwaPlikuKonfig);
  if (!Przywrocony) PokazNieZapamietanoParametrow();
}

bool PotwierdzNrKasy(uint8_t NrKasy) {
  NrKasy = NumerDoLinii(NrKasy);
  TRunDoPotwierdzenia& r = RunDoPotwierdzenia();
  // The number's line when the register answered where that line does not name it.
  std::string Przeniesiona;
  if (LiniaTymczasowa() && !r.tymczasowa.empty()) {
    const auto linia = LiniaNumeru(r.linie, NrKasy, RodzajPolaczenia(r.tymczasowa));
    const std::string tu = PolaczenieLiniiKonfig(r.tymczasowa);
    if (linia != r.linie.end() && PolaczenieLiniiKonfig(*linia) != tu) {
      // Asked once for the run, however often its steps ask.
      if (!OddajTymczasowy(r) || r.odmowa) return false;
      if (!ZgodaNaPrzeniesienie(tu, NrKasy, PolaczenieLiniiKonfig(*linia))) {
        r.odmowa = true;
        return false;
      }
      Przeniesiona = ZNowymPolaczeniem(*linia, r.tymczasowa);
    }
  }
  // The page shows the line as it will stand, and its register: its parameters are this
  // register's from now on.
  if (!Przeniesiona.empty())
    if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->PokazLinieKonfig(Przeniesiona);
  ParametryKomunikacji.NrKasy = NrKasy;
  ZapamietajKaseStrony(NrKasy);
  if (!LiniaTymczasowa()) return true;
  if (r.tymczasowa.empty()) {
    r.potwierdzony = true;
    return true;
  }
  std::vector<std::string> linie = r.linie;
  const std::string Nowa = LiniaKasy(NrKasy, r.tymczasowa);
  const char Rodzaj = RodzajPolaczenia(Nowa);
  // A register renumbered whose line could not follow then: the line of another number that
  // names this connection is its own, and follows it now in its place.
  const std::string tu = PolaczenieLiniiKonfig(Nowa);
  const auto Dawna = LiniaPolaczenia(linie, Rodzaj, tu);
  if (Przeniesiona.empty() && LiniaNumeru(linie, NrKasy, Rodzaj) == linie.end() &&
      Dawna != linie.end()) {
    const auto miejsce = static_cast<size_t>(Dawna - linie.cbegin());
    linie[miejsce] = Nowa;
    NaPierwszymMiejscu(linie, miejsce);
  } else if (Przeniesiona.empty()) {
    UstawLinieKonfig(linie, Nowa);
  } else {
    const auto stara = LiniaNumeru(linie, NrKasy, RodzajPolaczenia(Przeniesiona));
    linie[static_cast<size_t>(stara - linie.cbegin())] = Przeniesiona;
  }
  // The file the run found goes back before the register's line goes in: a kill meanwhile
  // leaves it as it was.
  if (!OddajTymczasowy(r) || !ZapiszLinieKonfig(linie)) return false;
  r.potwierdzony = true;
  return true;
}

bool KonfigTxtDoPotwierdzeniaTrwa() {
  return RunDoPotwierdzenia().glebokosc > 0;
}

uint8_t NrKasyStronyKomunikacji() {
  return NumerDoLinii(ParametryKomunikacji.NrKasy);
}

std::string LiniaKonfigTxt(uint8_t NrKasy, const TParametryKomunikacji& p,
                           const std::string& Pole5) {
  std::string l = "$" + IntToStr(NrKasy) + "\tCOM" + IntToStr(p.NrPort) + ":" +
                  IntToStr(p.BaudRate) + ":MUX" + IntToStr(p.NrMux) + ":" +
                  (p.NrMux == 0 ? std::string("1") : IntToStr(p.NrKanal)) + "\t" +
                  IntToStr(p.TimeO) + "\tNelbo";
  if (!Pole5.empty()) l += "\t" + Pole5;
  return l;
}

std::string Pole5ZeStronyKomunikacji(uint8_t NrMux) {
  const TStronaKomunikacji o = Strona();
  if (NrMux == 2)
    return std::string(o.Wybieranie == 0 ? "T" : "P") + Trim(o.NrTelefonu) + ":" + o.HasloModemu +
           ":" + IntToStr(o.TimeoutAT) + ":" + IntToStr(o.TimeoutModemu) + ":" +
           IntToStr(o.Retransmisje);
  if (NrMux == 5)
    return "AnyString:3001:" + Trim(o.AdresIP) + ":" + IntToStr(o.PortTCP) + ":" + o.HasloLAN +
           ":" + IntToStr(o.TimeoutModemu) + ":" + IntToStr(o.Retransmisje);
  return {};
}

bool SprawdzPolaKomunikacji(uint8_t NrMux) {
  const TStronaKomunikacji o = Strona();
  if (NrMux == 2)
    return PoleDozwolone(Trim(o.NrTelefonu), "Nr telefonu") &&
           PoleDozwolone(o.HasloModemu, "Hasło autoryzacji");
  if (NrMux == 5)
    return PoleDozwolone(Trim(o.AdresIP), "Adres IP/Nazwa symboliczna") &&
           PoleDozwolone(o.HasloLAN, "Hasło autoryzacji");
  return true;
}

namespace {
// The SIM card locks after a few wrong PINs, so a PIN with gaps never goes to the modem.
bool PINKompletny() {
  const TStronaKomunikacji s = Strona();
  const std::string& pin = s.PIN;
  if (!s.PINWidoczny ||
      (pin.size() == 4 && pin.find_first_not_of("0123456789") == std::string::npos))
    return true;
  Dzwiek();
  Application->MessageBox("PIN musi składać się z 4 cyfr.", "Błąd w parametrach połączenia",
                          MB_OK | MB_ICONERROR | MB_TASKMODAL);
  return false;
}
}  // namespace

bool TworzInIKonfigTxt1(uint8_t NrKasy, uint8_t Timeout) {
  const uint8_t mux = static_cast<uint8_t>(std::max(0, Strona().Mux));
  if (!SprawdzPolaKomunikacji(mux) || !PINKompletny()) return false;
  // No register when the action's target could not be fixed: nothing is written.
  if (NrKasy == 0) NrKasy = NrKasyDoWywolania();
  if (NrKasy == 0) return false;
  if (NrKasy > 99) NrKasy = 99;
  if (!ZapiszPlikParametrow(NazwyPlikow[1], NaglowekIn(IntToStr(NrKasy)),
                            RodzajPlikuParametrow::Naglowek, kNieMoznaOtworzycPlikuWejsciowego))
    return false;
  ParametryZeStrony(Timeout != 0 ? Timeout : static_cast<uint16_t>(Strona().Timeout));
  if (!ZapiszKonfigTxt(LiniaKonfigTxt(NrKasy, ParametryKomunikacji, Pole5ZeStronyKomunikacji(mux))))
    return false;
  const TStronaKomunikacji s = Strona();
  if ((s.RodzajModemu == ModemPSTN || s.RodzajModemu == ModemGSM) && !ZapiszModkonf(s.RodzajModemu))
    return false;
  // Also a user's own file (kind "Inny") gets the PIN typed on the page.
  return !s.PINWidoczny || PINDoPliku(s.PIN);
}

bool ZmienKonfigTxt(uint8_t& StaryTimeout, uint8_t NowyTimeout, uint32_t Predkosc, uint8_t NrKasy) {
  auto& p = ParametryKomunikacji;
  // Callers put the old timeout back afterwards, so it is given back even when nothing is written.
  StaryTimeout = static_cast<uint8_t>(p.TimeO);
  // The line for a multiplexer switch goes out as an 8-channel multiplexer, and stays so.
  const uint8_t mux = p.NrMux == 3 ? 4 : p.NrMux;
  if (!SprawdzPolaKomunikacji(mux)) return false;
  if (NrKasy == 0) NrKasy = NrKasyDoWywolania();
  if (NrKasy == 0) return false;
  p.TimeO = NowyTimeout;
  p.BaudRate = static_cast<int32_t>(Predkosc);
  p.NrMux = mux;
  if (!ZapiszKonfigTxt(LiniaKonfigTxt(NrKasy, p, Pole5ZeStronyKomunikacji(mux)))) return false;
  // The library reopens the port with the new parameters.
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  _UstawieniePozostawiacOtwartyPortSzeregowy(true);
  return true;
}

bool TworzInIKonfigTxt(uint8_t NrKasy) {
  const uint8_t mux = static_cast<uint8_t>(std::max(0, Strona().Mux));
  if (mux == 2 && !SprawdzPolaKomunikacji(mux)) return false;
  if (!ZapiszPlikParametrow(NazwyPlikow[1], NaglowekIn(IntToStr(NrKasy)),
                            RodzajPlikuParametrow::Konfiguracja, kNieMoznaOtworzycPlikuWejsciowego))
    return false;
  ParametryZeStrony(static_cast<uint16_t>(Strona().Timeout));
  const std::string pole5 = mux == 2 ? Pole5ZeStronyKomunikacji(mux) : std::string();
  if (!ZapiszKonfigTxt(LiniaKonfigTxt(NrKasy, ParametryKomunikacji, pole5))) return false;
  return ZapiszModkonfGdyBrak();
}

bool WyciagnijParametryKomunikacji(const std::string& Linia) {
  auto& p = ParametryKomunikacji;
  const std::vector<std::string> pola = Podziel(Linia, '\t');
  if (pola.size() >= 2) {
    const std::vector<std::string> czesci = Podziel(pola[1], ':');
    std::string cyfry;
    for (char c : czesci[0])
      if (c >= '0' && c <= '9') cyfry.push_back(c);
    p.NrPort = NaBajt(cyfry);
    if (czesci.size() >= 2)
      p.BaudRate = static_cast<int32_t>(NaLiczbe(czesci[1], INT32_MIN, INT32_MAX));
    if (czesci.size() >= 3) {
      const char ost = czesci[2].empty() ? '\0' : czesci[2].back();
      p.NrMux = ost >= '0' && ost <= '5' ? static_cast<uint8_t>(ost - '0') : 0;
    }
    if (czesci.size() >= 4) p.NrKanal = NaBajt(czesci[3]);
  }
  if (pola.size() >= 3) p.TimeO = NaSlowo(pola[2]);
  if ((p.NrMux == 2 || p.NrMux == 5) && pola.size() >= 5) {
    const std::string& pole5 = pola[4];
    const std::vector<std::string> c = Podziel(pole5, ':');
    auto czesc = [&c](size_t i) -> const std::string* { return i < c.size() ? &c[i] : nullptr; };
    if (p.NrMux == 2) {
      const std::string& pierwsza = c[0];
      p.TypWybierania = !pierwsza.empty() && pierwsza[0] == 'P' ? P : T;
      p.NrTelefonu = pierwsza.empty() ? std::string() : pierwsza.substr(1, 100);
      if (auto* s = czesc(1)) p.Haslo = s->substr(0, 8);
      if (auto* s = czesc(2)) p.TimeoutAT = NaSlowo(*s);
      if (auto* s = czesc(3)) p.TimeoutModem = NaSlowo(*s);
    } else {
      if (auto* s = czesc(2)) p.NrTelefonu = s->substr(0, 100);
      if (auto* s = czesc(3)) p.PortTCP = NaSlowo(*s);
      if (auto* s = czesc(4)) p.Haslo = s->substr(0, 8);
      if (auto* s = czesc(5)) p.TimeoutModem = NaSlowo(*s);
    }
    const auto dwukropek = pole5.rfind(':');
    p.Retransmisji = NaBajt(dwukropek == std::string::npos ? pole5 : pole5.substr(dwukropek + 1));
  }
  std::string nr = pola[0];
  if (!nr.empty() && nr[0] == '$') nr.erase(0, 1);
  p.NrKasy = NaBajt(nr);
  return true;
}
