// The symbol database as read from disk: the store's reader, its check and
// the catalogue loader of the symbol library, on a database of both sets
// with every record kind (exchanges, symbols, markets, groups with members,
// user lists with subtitles) built once per process and then damaged by the
// input: pairs of (offset, byte) written over the file, or (first byte
// 0xFF) the input itself as the file. Every read either refuses the file
// with a message free of raw bytes or serves exactly what was imported; the
// check and the loader agree with the reader on whether the file can be used.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "FuzzCheck.h"
#include "terminal/DataBundle.h"
#include "terminal/SymbolCatalogLoader.h"
#include "terminal/SymbolStore.h"

namespace {

const terminal::BundleTexts kBundle = {
    "set\tid\tsuffix\tname\tdefault\n"
    "TW\t1\tTW\t上市\t1\n"
    "TW\t2\tTWO\t上櫃\t0\n"
    "CN\t1\tSH\t上海\t1\n",
    "set\texchange\tcode\tname\n"
    "TW\t1\t2330.TW\t台積電\n"
    "TW\t2\t6488.TWO\t環球晶\n"
    "TW\t1\t2303.TW\t聯電\n"
    "CN\t1\t600519.SH\t贵州茅台\n",
    "set\tmarket\tgroup\tname\n"
    "TW\tTSE\t\t上市\n"
    "TW\tTSE\tTSE24\t半導體業\n"
    "TW\tOTC\t\t上櫃\n"
    "TW\tOTC\tOTC24\t半導體業\n"
    "CN\tSSE\t\t上证\n"
    "CN\tSSE\tSSE01\t白酒\n",
    "set\tgroup\tcode\n"
    "TW\tTSE24\t2330.TW\n"
    "TW\tTSE24\t2303.TW\n"
    "TW\tOTC24\t6488.TWO\n"
    "CN\tSSE01\t600519.SH\n",
    "set\tlist\tname\tentries\n"
    "TW\tL1\t科技股\t半導體:,2330.TW,2303.TW,上櫃:,6488.TWO\n"
    "TW\tL2\t空清單\t\n"
    "CN\tC1\t自选股\t600519.SH\n",
};

bool Printable(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

struct Store {
    std::filesystem::path folder;
    std::filesystem::path database;
    std::string bytes;          // the database as imported
    terminal::SymbolData data;  // what it holds

    Store() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                         : std::filesystem::temp_directory_path();
        folder = base / ("sheetport-fuzz-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder, ec);
        database = terminal::SymbolDatabasePath(folder);
        terminal::BundleErrors errors;
        data = terminal::ReadDataBundleTexts(kBundle, errors);
        FUZZ_CHECK(errors.Empty(), errors.Report());
        std::string error;
        FUZZ_CHECK(terminal::WriteSymbolData(database, data, error), error);
        std::ifstream in(database, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~Store() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    static Store store;
    std::string file = store.bytes;
    if (size > 0 && input[0] == 0xFF) {
        file.assign(reinterpret_cast<const char*>(input) + 1, size - 1);
    } else {
        for (std::size_t i = 0; i + 2 < size; i += 3) {
            const std::size_t offset = (std::size_t(input[i]) << 8 | input[i + 1]) % file.size();
            file[offset] = static_cast<char>(input[i + 2]);
        }
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ec;
        std::filesystem::remove(store.database.string() + suffix, ec);
    }
    {
        std::ofstream out(store.database, std::ios::binary | std::ios::trunc);
        out << file;
    }

    terminal::SymbolData read;
    std::string error;
    const bool served = terminal::ReadSymbolData(store.database, read, error);
    if (served) {
        FUZZ_CHECK(read == store.data, "served data that was not imported");
    } else {
        FUZZ_CHECK(!error.empty() && Printable(error), error);
    }
    for (int set = 0; set < terminal::kMarketSetCount; ++set) {
        std::string loadError;
        const auto catalog = terminal::LoadSymbolCatalog(store.folder, set, loadError);
        if (served) FUZZ_CHECK(catalog != nullptr, "the loader refused what the reader served: " + loadError);
        if (catalog) {
            FUZZ_CHECK(catalog->Symbols().size() == store.data.sets[set].symbols.size(), "symbol count");
        } else {
            FUZZ_CHECK(Printable(loadError), loadError);
        }
    }
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    std::string checkError;
    if (terminal::CheckSymbolDatabase(store.database, problems, checkError, &notes)) {
        if (file == store.bytes) FUZZ_CHECK(problems.empty(), "the check failed the imported file: " + problems.front());
        for (const std::string& problem : problems) FUZZ_CHECK(Printable(problem), problem);
    } else {
        FUZZ_CHECK(Printable(checkError), checkError);
    }
    return 0;
}
