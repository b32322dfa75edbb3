// Stands in for the default browser in the tests: the Wine prefix's .html files are set
// to open with it, and it appends what it was handed, one argument per line, to the file
// named by SYSPROOF_OPENED_RECORD.

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* record = std::getenv("SYSPROOF_OPENED_RECORD");
    if (record == nullptr) {
        return 2;
    }
    std::FILE* out = std::fopen(record, "ab");
    if (out == nullptr) {
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::fprintf(out, "%s\n", argv[i]);
    }
    return std::fclose(out) == 0 ? 0 : 2;
}
