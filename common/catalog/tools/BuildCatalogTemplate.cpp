// Build tool: makes the template tile database from the schema SQL.
//   quarn_catalog_template <schema.sql> <QuarnEdit.dbt>
// The database is written under a temporary name and renamed when complete,
// so an interrupted build never leaves a half-made template.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool ReadText(const char* path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return file.good() || file.eof();
}

bool Execute(const std::string& target, const std::string& sql)
{
    std::remove(target.c_str());
    sqlite3* database = nullptr;
    int code = sqlite3_open_v2(target.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    if (code == SQLITE_OK)
        code = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK)
        std::cerr << "quarn_catalog_template: " << (message ? message : sqlite3_errstr(code)) << '\n';
    sqlite3_free(message);
    sqlite3_close(database);
    return code == SQLITE_OK;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: quarn_catalog_template <schema.sql> <template>\n";
        return 2;
    }
    std::string sql;
    if (!ReadText(argv[1], sql) || sql.empty()) {
        std::cerr << "quarn_catalog_template: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::string target = argv[2];
    const std::string temporary = target + ".part";
    if (!Execute(temporary, sql) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
