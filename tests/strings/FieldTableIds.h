// The field ids (RealID) of the product's field table, read from its source
// text, so that the string and catalogue tests follow the table as it stands.
#pragma once

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace testdata {

// The source tree the test was built from.
inline std::string SourceDir() { return SHEETPORT_SOURCE_DIR; }

// Every distinct RealID of resources/fieldtable/301.xml (comments skipped);
// empty when the file cannot be read.
inline std::set<unsigned> FieldTableRealIds() {
    std::ifstream in(SourceDir() + "/resources/fieldtable/301.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    std::set<unsigned> ids;
    for (size_t pos = 0; (pos = xml.find('<', pos)) != std::string::npos; ++pos) {
        if (xml.compare(pos, 4, "<!--") == 0) {
            pos = xml.find("-->", pos);
            if (pos == std::string::npos) break;
            continue;
        }
        if (xml.compare(pos, 7, "<Field ") != 0 && xml.compare(pos, 7, "<Field\t") != 0) continue;
        const size_t end = xml.find('>', pos);
        const size_t attr = xml.find("RealID='", pos);
        if (attr == std::string::npos || attr > end) continue;
        ids.insert(static_cast<unsigned>(std::strtoul(xml.c_str() + attr + 8, nullptr, 10)));
    }
    return ids;
}

}  // namespace testdata
