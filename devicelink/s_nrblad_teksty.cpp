/*
 * Maps device-library error numbers to the Polish messages shown in the error box, and a few
 * goods-related numbers to short labels for the goods grid. Both tables are constexpr arrays of
 * number-text pairs kept in ascending number order, and one binary-search template serves both
 * lookups. A number missing from a table gives an empty string rather than a failure, so the
 * caller decides what to show instead. The full table holds plain library numbers from 1 to 234,
 * and extended numbers above a byte that raport.txt reports after error 234.
 */
#include <algorithm>
#include <iterator>

#include "devicelink/s_nrblad.h"

namespace {
// One table entry, an error number paired with its text; both tables share this layout so that one
// search works for each.
struct TekstBledu {
  // Sixteen bits because extended numbers such as 0x6C01 or 0xD40E, read from raport.txt after
  // error 234, do not fit in a byte; this is also the key each table is sorted by.
  uint16_t numer;
  // Points at a string literal with static storage, which lets the tables be constexpr; the text
  // is copied into a std::string only on a hit. CR characters inside it break the lines of the
  // message box.
  const char* tekst;
};

// Sorted by number. CR breaks the lines of the box; blanks at line ends belong to the texts.
constexpr TekstBledu TekstyBledow[] = {
    {1, "brak nazwy pliku wejściowego"},
    {2, "zastrzeżona nazwa pliku wejściowego"},
    {3, "brak nazwy pliku wyjściowego"},
    {4, "zastrzeżona nazwa pliku wyjściowego"},
    {5, "jednakowe nazwy plików wejściowego i wyjściowego"},
    {6, "nie można otworzyć pliku wejściowego (brak pliku lub plik otwarty przez inny program)"},
    {7, "nie można otworzyć pliku konfiguracji"},
    {8, "nie można otworzyć pliku wyjściowego"},
    {9, "nie można otworzyć pliku raportu"},
    {10, "niekompletne dane w pliku wejściowym"},
    {11, "niepoprawny format pliku wejściowego"},
    {12, "niepoprawne dane w pliku wejściowym"},
    {13, "niekompletne dane w pliku konfiguracji"},
    {14,
     "Brak skojarzenia w pliku konfiguracji\r"
     "(Numer kasy w pliku wejściowym różny od\r"
     "  numeru kasy w pliku konfiguracji)  "},
    {15, "niepoprawne dane w pliku konfiguracji"},
    {16, "niepoprawny format pliku konfiguracji"},
    {17, "nie można pisać do pliku wyjściowego"},
    {18, "nie można pisać do pliku raportu"},
    {19, "numer kasy poza zakresem"},
    {20,
     "TIMEOUT NADAWANIA: Komputer nie potrafi wysłać informacji do kasy fiskalnej \r"
     "\r"
     "Możliwe przyczyny błędu:\r"
     "\r"
     "* kasa nie jest włączona. Należy włączyć kasę,\r"
     "* kabel łączący komputer z kasą nie jest podłączony\r"
     "  lub jest podłączony niepoprawnie\r"
     "* kasa jest podłączona do innego portu szeregowego niż wybrany w programie.\r"
     "\r"
     "Po sprawdzeniu opisanych przyczyn można spróbować, czy błąd został usunięty."},
    {21,
     "TIMEOUT ODBIERANIA: Komputer nie potrafi odebrać informacji z kasy \r"
     "\r"
     "Możliwe przyczyny błędu:\r"
     "\r"
     "* kasa nie jest włączona. Należy włączyć kasę,\r"
     "* kabel łączący komputer z kasą nie jest podłączony\r"
     "  lub jest podłączony niepoprawnie\r"
     "* w programie wybrano inną prędkość transmisji niż ustawiona w kasie.\r"
     "* na porcie szeregowym są zainstalowane dodatkowe sterowniki (np. mysz, modem)\r"
     "\r"
     "Po sprawdzeniu opisanych przyczyn można spróbować, czy błąd został usunięty."},
    {22, "Pod podanym skojarzeniem w pliku konfig.txt znajduje się kasa o innym numerze."},
    {23, "Odebrano niepoprawną odpowiedź z kasy."},
    {24, "Kasa odpowiedziała NAK na sekwencję sterującą."},
    {25, "Rozkaz niedostępny w tej wersji programu kasy."},
    {26, "Nie została włączona opcja \"serwis z PC na kasie.\""},
    {27, "Nie można otworzyć pliku konfiguracji modemu modkonf.txt."},
    {28, "Niepoprawny format pliku konfiguracji modemu modkonf.txt."},
    {29, "Ciągle jest zestawione połączenie między modemami."},
    {30, "Brak połączenia między modemami."},
    {31, "Wystąpił timeout obsługi sekwencji AT."},
    {32, "Wystąpił timeout nadawania do modemu."},
    {33, "Wystąpił timeout odbierania z modemu."},
    {34, "Wystapił błąd sumy CRC w ramce z modemu kasowego."},
    {35, "Wystapił błąd sumy CRC w ramce do modemu kasowego."},
    {36, "Wystapił błąd rozkazu dla modemu kasowego."},
    {37,
     "Wystapił błąd ochrony pamięci konfiguracji modemu kasowego/multipleksera LAN lub interfejsu "
     "LAN w kasie.\r"
     "Należy wyłączyć i włączyć modem/multiplekser LAN lub kasę z LAN\r"
     "i ponownie połączyć się z właściwym hasłem.\r"
     "Uwaga: \r"
     " * domyślne hasło w modemie, Kestrze Qoz i Pemie E to: TRAMSOLD\r"
     " * domyślne hasło w multiplekserze LAN to: PIRXENKA"},
    {38, "Wystapił błąd w pamięci konfiguracji modemu kasowego."},
    {39,
     "Wystapił brak autoryzacji dla modemu kasowego/multipleksera LAN lub interfejsu LAN w "
     "kasie(próba połączenia z niewłaściwym hasłem).\r"
     "Uwaga: \r"
     " * domyślne hasło w modemie, Kestrze Qoz i Pemie E to: TRAMSOLD\r"
     " * domyślne hasło w multiplekserze LAN to: PIRXENKA"},
    {40, "Wystapił niezdefiniowany timeout nadawania w modemie kasowym."},
    {41, "Wystapił niezdefiniowany timeout odbierania w modemie kasowym."},
    {42, "Wystapił błąd parzystości między kasą i modemem kasowym."},
    {43, "Modem kasowy zgłosił błąd spoza dopuszczalnego zakresu."},
    {44, "Nie można odblokować transmisji w Windows."},
    {45, "Kontroler modemu nie obsługuje poprawnie drugiej odpowiedzi."},
    {46, "Niezgodna suma XOR podczas transmisji."},
    {47, "Wystąpiła awaria drukarki."},
    {48, "Brak papieru."},
    {49, "Wystąpiło nadpisanie bajtu odebranego przez komputer (overrun)."},
    {50, "Wystąpił błąd parzystości bajtu odebranego przez komputer (parity error)."},
    {51, "Wystąpił błąd ramki bajtu odebranego przez komputer (framing error)."},
    {52, "Nie można przełączyć kanału multipleksera."},
    {53, "Dane nie mieszczą się w pojedynczej ramce."},
    {54, "Błąd serwera kasowego - strona serwera."},
    {55, "Błąd serwera kasowego - strona klienta."},
    {56, "Zakończono działanie na żądanie serwera kasowego"},
    {57, "Nie mozna wykonac funkcji specjalnej dla kasy Vunt"},
    {58, "Uszkodzony obszar pamieci fiskalnej przeznaczony na rekordy fiskalne"},
    {59, "Nie można otworzyć pliku buforującego typy kas"},
    {60, "Niepoprawny format pliku buforującego typy kas"},
    {61, "Niemożliwy zapis do pliku buforującego typy kas"},
    {62,
     "Nie można otworzyć portu szeregowego.\r"
     "\r"
     "Prawdopodobne przyczyny błędu: \r"
     "- brak portu w systemie,\r"
     "- port używany przez inną aplikację,\r"
     "- trwa transmisja danych."},
    {63, "Timeout nadawania dla operacji TCP/IP"},
    {64, "Timeout odbierania dla operacji TCP/IP"},
    {65,
     "Inny błąd dla operacji TCP/IP.\r"
     "\r"
     "Możliwe przyczyny błędu to np.:\r"
     "- karta sieciowa jest wyłączona lub niepodłączona do switcha/huba,\r"
     "- karta sieciowa nie ma skonfigurowanych ustawień (adres IP, maska, brama domyślna),\r"
     "- błąd otwarcia połączenia TCP (np. blokowanie portów przez firewall, inna aplikacja "
     "korzysta z połączenia),\r"
     "\r"
     "Po sprawdzeniu opisanych przyczyn można spróbować, czy błąd został usunięty."},
    {66, "Odpowiedź o zmiennej długości niezgodna z deklaracją"},
    {67, "Niepoprawna nazwa hosta lub niedostępny serwer DNS"},
    {101, "Pamięć CMOS skasowana. Należy ustawić zegar kasy."},
    {102, "Błąd w nazwie towaru."},
    {103, "Błąd w stawce podatkowej towaru."},
    {104, "Brak miejsca na opakowanie (max. 64 opakowań)."},
    {105, "Błędny numer towaru."},
    {107, "Brak miejsca w buforze na towary wiązane (max. 256 wiązań)."},
    {108, "Za duży kod kreskowy."},
    {109, "Za duża cena."},
    {110, "Numer grupy towarowej poza dozwolonym zakresem."},
    {111, "Numer jednostki poza dozwolonym zakresem."},
    {112, "Błędna ilość miejsc po przecinku."},
    {113, "Błąd w informacji o blokadzie towaru (nie 0 lub 1)."},
    {114, "Błąd w informacji o opakowaniu (nie 0 lub 1)."},
    {115, "Numer płatności poza dozwolonym zakresem."},
    {116, "Numer pozycji karty rabatowej poza zakresem."},
    {117, "Brak miejsca na kartę rabatową."},
    {118, "Dane karty na pozycji są inne niz podane."},
    {120, "Powtórzony kod kreskowy towaru."},
    {122, "Trwa kasowanie wszystkich dodatkowych kodów kreskowych."},
    {200, "Pod podanym numerem towaru jest nowa nazwa lub stawka."},
    {201, "Niemożliwe do wykonania ponieważ nie wszystkie dane zostały przeczytane."},
    {202, "Pod podanym numerem towaru brak danych."},
    {203, "Numer kasjera poza dozwolonym zakresem."},
    {204, "Pod podanym numerem kasjera brak danych."},
    {205, "Kasjer do skasowania ma otwartą zmianę."},
    {206, "W ciągu który ma być znakami tekstu jest kod mniejszy od 20H."},
    {207, "Rabat zbyt duży."},
    {208, "Parametr N poza dozwolonym zakresem."},
    {209,
     "Towar do skasowania lub zastąpienia ma niezerową sprzedaż (lub zwrot jeżeli jest "
     "opakowaniem).\r"
     "\r"
     "Jeżeli kasa współpracuje z programem magazynowym obsługującym liczniki sprzedaży należy je "
     "odczytać.\r"
     "Jeżeli kasa nie współpracuje z programem magazynowym obsługującym liczniki sprzedaży można "
     "skasować\r"
     "liczniki wykonując zerujące raporty: SZCZEGÓŁOWY SPRZEDAŻY i ZWROTÓW OPAKOWAŃ."},
    {210, "Liczba wierszy do wysunięcia poza dozwolonym zakresem."},
    {211, "Brak miejsca na barkod."},
    {212, "Kasjer pracuje."},
    {215, "Numer pojemnika poza dozwolonym zakresem."},
    {217, "Waga pojemnika poza dozwolonym zakresem."},
    {220, "W nazwie towaru występują same spacje lub znaki nieważne."},
    {221, "Numer PLU zajęty przez inny towar."},
    {222, "Wprowadzana nazwa istnieje juz w bazie."},
    {223, "Niezerowy licznik paragonów."},
    {224, "Towar oznaczony jako nowo zdefiniowany. Wykonaj raport dobowy."},
    {225, "Towar oznaczony jako skasowany. Wykonaj raport skasowanych towarów."},
    {226, "Towar ma już raz zmienioną stawkę."},
    {227, "Zwora serwisowa w pozycji normalnej."},
    {228, "Klawisz nie może być definiowany i odczytywany."},
    {229, "Brak miejsca na kwoty dla płatności z klawisza."},
    {230, "Wartość wprowadzanej kwoty ograniczenia jest większa niż maksymalna dopuszczalna"},
    {231, "Doba jest otwarta"},
    {232, "Towar do zmiany lub skasowania jest użyty w bieżącym paragonie"},
    {234, "Błąd rozszerzony"},
    {0x6C01, "Numer wiadomości kasjerskiej zerowy lub za wysoki"},
    {0x6C02, "Brak wiadomości kasjerskiej o takim numerze"},
    {0x6C03, "Wiadomości zostały zmienione lub usunięte od czasu rozpoczęcia operacji"},
    {0x6C04, "Błędna kolejność operacji dla wiadomości kasjera"},
    {0x6C05, "Brak miejsca na nową wiadomość"},
    {0x6C06, "Numer kasjera w wiadomości poza dozwolonym zakresem"},
    {0x6C07, "Błąd w dacie lub czasie ważności wiadomości"},
    {0x6C08, "Błąd w statusie wiadomości"},
    {0x6C09, "W tekście wiadomości jest znak mniejszy od spacji"},
    {0x6C0A, "Nie ma wiadomości o takiej treści do skasowania"},
    {0x6C0B,
     "Wiadomość nie została zapisana ponieważ system wiadomości kasjerskich jest wyłączony"},
    {0x6C0C, "Nie można skasować wiadomości ponieważ trwa odczyt przez kasjera"},
    {0xD401, "Błędna wartość indeksu X"},
    {0xD402, "Błędna zawartość pola TYP"},
    {0xD403, "Błędna zawartość pola ZAKRES"},
    {0xD404, "Błędna zawartość pola RN"},
    {0xD405, "Błędna zawartość pola PK"},
    {0xD406, "Błędna zawartość pola PW"},
    {0xD407, "Błędna zawartość pola PG"},
    {0xD408, "Błędna zawartość pola PR"},
    {0xD409, "Błędna zawartość pola CZAS"},
    {0xD40A, "Błędna zawartość pola NAZWA"},
    {0xD40B, "Rabat/narzut na paragon dla każdego towaru jest już zdefiniowany"},
    {0xD40C,
     "Rabat/narzut na paragon dla tej grupy już zdefiniowano, lub dla tego PLU zdefiniowano już "
     "promocję"},
    {0xD40D, "Dla promocji jeżeli progi są ilościowe to dopuszczalne są tylko rabaty procentowe"},
    {0xD40E, "Błędne dane daty lub czasu obowiązywania"},
};
// Pins the entry count, so adding or removing a text fails to compile until this number is changed
// to match. It does not check order: an entry out of ascending order can be skipped by
// lower_bound, and its number then reads as having no text.
static_assert(std::size(TekstyBledow) == 141);

// Short labels for goods-grid cells, covering only numbers 200 to 226 and kept in ascending order
// as the search needs. Trailing blanks are part of each label and come back exactly as stored; a
// number not listed here gets no label.
constexpr TekstBledu TekstyTowarowe[] = {
    {200, "NOWA NAZWA/STAWKA  "}, {209, "NIEZEROWA SPRZEDAŻ "}, {221, "ZAJĘTY             "},
    {222, "NAZWA ISTNIEJE     "}, {223, "NIEZEROWY LICZ.PAR"},  {224, "OZN. JAKO NOWY     "},
    {225, "OZN. JAKO SKAS."},     {226, "MA JUŻ ZM.STAWKĘ   "},
};

// Binary search over either table by number; N is deduced from the array reference, so std::begin
// and std::end need no separate size.
template <size_t N>
std::string Znajdz(const TekstBledu (&tabela)[N], uint16_t numer) {
  // Finds the first entry whose number is not below the one sought; the comparator takes the entry
  // first and the sought number second, the order lower_bound passes them. Example: searching 106
  // passes 105 and stops at 107.
  const auto it = std::lower_bound(std::begin(tabela), std::end(tabela), numer,
                                   [](const TekstBledu& t, uint16_t n) { return t.numer < n; });
  // A hit needs an exact match: for 106 the entry found holds 107, so the result is empty, and a
  // search past the last entry, such as 0xFFFF, is empty too. The const char* branch converts to
  // std::string to match the empty branch.
  return it != std::end(tabela) && it->numer == numer ? it->tekst : std::string();
}
}  // namespace

// Full message for any library or extended number. Numbers the table lacks, such as 106 or 68,
// give an empty text; the box shown by ObslugaNumeruBledu then reads "błąd numer" followed by the
// number.
std::string TekstNumeruBledu(uint16_t numer) {
  // Searches TekstyBledow only, so a goods label never stands in for the full message.
  return Znajdz(TekstyBledow, numer);
}

// The byte parameter limits the request to numbers up to 255, and every goods label's number fits
// in that range. The value is widened to uint16_t for the shared search. Its name hides the global
// NumerBledu here, so the value passed is used rather than the last library error.
std::string TekstDlaNumeruBleduZwiazanegoZTowarem(uint8_t NumerBledu) {
  // Numbers outside TekstyTowarowe give an empty label, even when TekstyBledow has a message for
  // them.
  return Znajdz(TekstyTowarowe, NumerBledu);
}
