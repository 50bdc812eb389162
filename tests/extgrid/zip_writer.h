#pragma once
// A zip archive written here from named entries, as .xlsx and .ods workbooks are made for tests.
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QByteArray>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "platform/fileutils.h"

inline void Zip(const std::string& name,
                const std::vector<std::pair<QString, QByteArray>>& entries) {
  QuaZip zip(QString::fromStdString(NativePath(name)));
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto& [entry, data] : entries) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)));
    f.write(data);
    f.close();
  }
  zip.close();
}
