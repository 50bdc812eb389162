/*
 * Builds the goods text: a three-line header, then one tab-separated, CRLF-ended record for each
 * PLU from 1 to 65,535, with fields derived from the PLU.
 */
#include "bench/support/goods_file.h"

#include <cstdio>

std::string GoodsFile() {
  std::string out = "#1\r\n#\r\n#\r\n";
  char line[160];
  for (int plu = 1; plu <= 65535; ++plu) {
    std::snprintf(line, sizeof line,
                  "$%05d\tTOWAR NUMER %05d                 \t%d\t%d\t2\t1\t0\t590%010d\t%d\t0\t0\t"
                  "0\t0\t1\t0\r\n",
                  plu, plu, plu % 7 + 1, plu % 99 + 1, plu, plu * 10);
    out += line;
  }
  return out;
}
