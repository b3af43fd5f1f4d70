// Build tool: reads the type-library description (common/typelib/Domal.typelib)
// and writes the tables the library and its clients compile in:
//   DomalTypeLibData.cpp  the metadata arrays behind DomalTypeLibrary.h
//   DomalDispids.h        DISPID constants per interface for client code
// Usage: TypeLibGen <description> <output folder>
// Any line it cannot read stops the build with the line number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Param {
    std::string mode;  // in, out, inout
    std::string type;
    std::string name;
};

struct Member {
    int slot = -1;
    std::string kind;  // get, put, putref, method
    int64_t dispid = 0;
    std::string name;
    std::vector<Param> params;
    std::string result;
    bool endsSession = false;
    bool reads = false;
    std::string deletes;  // "", "deletes" or "deletes-itself"
};

struct Interface {
    std::string name;
    std::string iid;
    std::string base;
    int declared = 0;
    bool dispatchOnly = false;
    std::vector<Member> members;
};

struct Enumeration {
    std::string name;
    int declared = 0;
    bool open = false;
    std::vector<std::pair<std::string, int64_t>> values;
};

struct Coclass {
    std::string name, clsid, defaultInterface, source;
};

struct Description {
    std::string libName, libId, version, locale, helpFile;
    std::vector<Enumeration> enums;
    std::vector<Interface> interfaces;
    std::vector<Coclass> coclasses;
};

[[noreturn]] void Fail(int line, const std::string& what)
{
    std::cerr << "Domal.typelib:" << line << ": " << what << '\n';
    std::exit(1);
}

int64_t Number(const std::string& text, int line)
{
    try {
        size_t used = 0;
        const int64_t value = std::stoll(text, &used, 0);
        if (used != text.size())
            Fail(line, "not a number: " + text);
        return value;
    } catch (...) {
        Fail(line, "not a number: " + text);
    }
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// "[in|out|inout] Type name, ..." between the parentheses.
std::vector<Param> Params(const std::string& list, int line)
{
    std::vector<Param> params;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        std::stringstream words(Trim(item));
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        Param p;
        p.mode = (w[0] == "out" || w[0] == "inout") ? w[0] : "in";
        const size_t first = p.mode == "in" ? 0 : 1;
        if (w.size() != first + 2)
            Fail(line, "parameter needs a type and a name: " + item);
        p.type = w[first];
        p.name = w[first + 1];
        params.push_back(p);
    }
    return params;
}

// "<slot|-> <kind> <dispid> Name(params) [result]" or, in a dispinterface,
// "<dispid> Name(params)".
Member ParseMember(const std::string& text, bool dispatchOnly, int line)
{
    Member m;
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        Fail(line, "member without parameter list");
    std::stringstream head(text.substr(0, open));
    std::vector<std::string> w;
    for (std::string word; head >> word;)
        w.push_back(word);
    if (dispatchOnly) {
        if (w.size() != 2)
            Fail(line, "event needs a DISPID and a name");
        m.kind = "method";
        m.dispid = Number(w[0], line);
        m.name = w[1];
    } else {
        if (w.size() != 4)
            Fail(line, "member needs slot, kind, DISPID and name");
        m.slot = w[0] == "-" ? -1 : int(Number(w[0], line));
        m.kind = w[1];
        if (m.kind != "get" && m.kind != "put" && m.kind != "putref" && m.kind != "method")
            Fail(line, "unknown member kind " + m.kind);
        m.dispid = Number(w[2], line);
        m.name = w[3];
    }
    m.params = Params(text.substr(open + 1, close - open - 1), line);
    // The result type, if any, then the member's marks.
    std::stringstream tail(text.substr(close + 1));
    for (std::string word; tail >> word;) {
        if (word == "ends-session")
            m.endsSession = true;
        else if (word == "reads" && m.kind == "method")
            m.reads = true;
        else if ((word == "deletes" || word == "deletes-itself") && m.kind == "method" && m.deletes.empty())
            m.deletes = word;
        else if (m.result.empty() && !m.endsSession && !m.reads && m.deletes.empty())
            m.result = word;
        else
            Fail(line, "unknown member mark " + word);
    }
    if (m.reads && !m.deletes.empty())
        Fail(line, "a member that deletes does not only read");
    return m;
}

Description Read(std::istream& in)
{
    Description d;
    std::string raw;
    int line = 0;
    enum { None, InEnum, InInterface } scope = None;
    while (std::getline(in, raw)) {
        ++line;
        if (raw.empty() || raw[0] == '#')
            continue;
        const bool indented = raw[0] == ' ';
        const std::string text = Trim(raw);
        std::stringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (indented && scope == InEnum) {
            if (w.size() != 2)
                Fail(line, "enumeration value needs a name and a value");
            d.enums.back().values.emplace_back(w[0], Number(w[1], line));
        } else if (indented && scope == InInterface) {
            d.interfaces.back().members.push_back(ParseMember(text, d.interfaces.back().dispatchOnly, line));
        } else if (indented) {
            Fail(line, "indented line outside an enumeration or interface");
        } else if (w[0] == "library" && w.size() == 6) {
            d.libName = w[1], d.libId = w[2], d.version = w[3], d.locale = w[4], d.helpFile = w[5];
            scope = None;
        } else if (w[0] == "enum" && (w.size() == 3 || (w.size() == 4 && w[3] == "open"))) {
            d.enums.push_back({w[1], int(Number(w[2], line)), w.size() == 4, {}});
            scope = InEnum;
        } else if (w[0] == "interface" && w.size() == 5) {
            d.interfaces.push_back({w[1], w[2] == "-" ? "" : w[2], w[3], int(Number(w[4], line)), false, {}});
            scope = InInterface;
        } else if (w[0] == "dispinterface" && w.size() == 3) {
            d.interfaces.push_back({w[1], w[2], "IDispatch", 0, true, {}});
            scope = InInterface;
        } else if (w[0] == "coclass" && (w.size() == 4 || (w.size() == 6 && w[4] == "source"))) {
            d.coclasses.push_back({w[1], w[2], w[3], w.size() == 6 ? w[5] : ""});
            scope = None;
        } else {
            Fail(line, "unknown statement");
        }
    }
    return d;
}

// Automation type of a declared type name, without the by-reference bit.
std::string VarType(const std::string& type, const Description& d)
{
    static const std::map<std::string, std::string> basic = {
        {"long", "VT_I4"},      {"short", "VT_I2"},           {"float", "VT_R4"},
        {"double", "VT_R8"},    {"BSTR", "VT_BSTR"},          {"VARIANT_BOOL", "VT_BOOL"},
        {"VARIANT", "VT_VARIANT"}, {"IDispatch", "VT_DISPATCH"}, {"IUnknown", "VT_UNKNOWN"}};
    if (const auto found = basic.find(type); found != basic.end())
        return found->second;
    for (const Enumeration& e : d.enums)
        if (e.name == type)
            return "VT_I4";
    for (const Interface& i : d.interfaces)
        if (i.name == type)
            return "VT_DISPATCH";
    return "";
}

// Every put changes what the host holds, no get does; a method changes it
// unless the description marks it as one that only reads. Events are the
// clients' members, called by the host.
bool Changes(const Interface& i, const Member& m)
{
    if (i.dispatchOnly)
        return false;
    return m.kind == "put" || m.kind == "putref" || (m.kind == "method" && !m.reads);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void Check(const Description& d)
{
    for (const Interface& i : d.interfaces)
        for (const Member& m : i.members) {
            for (const Param& p : m.params)
                if (VarType(p.type, d).empty())
                    Fail(0, i.name + "." + m.name + ": unknown type " + p.type);
            if (!m.result.empty() && VarType(m.result, d).empty())
                Fail(0, i.name + "." + m.name + ": unknown result type " + m.result);
        }
}

void WriteData(const Description& d, std::ostream& out)
{
    out << "// Generated by TypeLibGen from common/typelib/Domal.typelib; do not edit.\n"
           "#include \"DomalTypeLibrary.h\"\n\n#include \"Variant.h\"\n\n"
           "namespace dmconn::typelib {\n\nusing namespace platform;\n\nnamespace {\n\n";
    out << "const EnumValueInfo kEnumValues[] = {\n";
    for (const Enumeration& e : d.enums)
        for (const auto& [name, value] : e.values)
            out << "    {" << Quoted(name) << ", " << int32_t(uint32_t(uint64_t(value))) << "},\n";
    out << "};\n\nconst ParamInfo kParams[] = {\n    {nullptr, nullptr, VT_EMPTY, ParamIn},\n";
    for (const Interface& i : d.interfaces)
        for (const Member& m : i.members)
            for (const Param& p : m.params)
                out << "    {" << Quoted(p.name) << ", " << Quoted(p.type) << ", VARTYPE(" << VarType(p.type, d)
                    << (p.mode == "in" ? "" : " | VT_BYREF") << "), " << (p.mode == "in" ? "ParamIn" : p.mode == "out" ? "ParamOut" : "ParamInOut") << "},\n";
    out << "};\n\nconst MemberInfo kMembers[] = {\n";
    size_t param = 1;
    for (const Interface& i : d.interfaces)
        for (const Member& m : i.members) {
            const char* kind = m.kind == "get" ? "DispatchKind::PropertyGet" : m.kind == "put" ? "DispatchKind::PropertyPut"
                               : m.kind == "putref" ? "DispatchKind::PropertyPutRef" : "DispatchKind::Method";
            out << "    {" << Quoted(m.name) << ", " << kind << ", " << m.dispid << ", " << m.slot << ", " << param << ", "
                << m.params.size() << ", " << (m.result.empty() ? "VT_EMPTY" : VarType(m.result, d)) << ", "
                << (m.result.empty() ? "nullptr" : Quoted(m.result)) << ", " << (m.endsSession ? "true" : "false")
                << ", " << (Changes(i, m) ? "true" : "false") << ", "
                << (m.deletes == "deletes-itself" ? "DeletesItself" : m.deletes.empty() ? "DeletesNothing" : "DeletesOthers")
                << "},\n";
            param += m.params.size();
        }
    out << "};\n\n}  // namespace\n\nconst LibraryInfo& Library()\n{\n    static const EnumInfo enums[] = {\n";
    size_t value = 0;
    for (const Enumeration& e : d.enums) {
        out << "        {" << Quoted(e.name) << ", " << e.declared << ", " << (e.open ? "true" : "false") << ", {kEnumValues + "
            << value << ", " << e.values.size() << "}},\n";
        value += e.values.size();
    }
    out << "    };\n    static const InterfaceInfo interfaces[] = {\n";
    size_t member = 0;
    for (const Interface& i : d.interfaces) {
        out << "        {" << Quoted(i.name) << ", " << Quoted(i.iid) << ", " << Quoted(i.base) << ", " << i.declared << ", "
            << (i.dispatchOnly ? "true" : "false") << ", {kMembers + " << member << ", " << i.members.size() << "}},\n";
        member += i.members.size();
    }
    out << "    };\n    static const CoclassInfo coclasses[] = {\n";
    for (const Coclass& c : d.coclasses)
        out << "        {" << Quoted(c.name) << ", " << Quoted(c.clsid) << ", " << Quoted(c.defaultInterface) << ", "
            << (c.source.empty() ? "nullptr" : Quoted(c.source)) << "},\n";
    out << "    };\n    static const LibraryInfo library{" << Quoted(d.libName) << ", " << Quoted(d.libId) << ", "
        << Quoted(d.version) << ", " << d.locale << ", " << Quoted(d.helpFile)
        << ", enums, interfaces, coclasses, kParams};\n    return library;\n}\n\n}  // namespace dmconn::typelib\n";
}

// A member or interface name as a C++ identifier: a leading underscore with a
// capital would be reserved, and a few member names are keywords.
std::string Identifier(const std::string& name)
{
    static const std::set<std::string> keywords = {"delete", "new", "default", "this", "class", "union", "private",
                                                   "public", "operator", "template", "register", "auto"};
    std::string id = name;
    while (!id.empty() && id[0] == '_')
        id.erase(0, 1);
    if (keywords.count(id))
        id += '_';
    return id;
}

void WriteDispids(const Description& d, std::ostream& out)
{
    out << "#pragma once\n// Generated by TypeLibGen from common/typelib/Domal.typelib; do not edit.\n"
           "// The DISPIDs of the host's automation interface, by interface and member\n"
           "// name, for code that calls the host's objects through IDispatch.\n"
           "#include <cstdint>\n\nnamespace dmconn::dispid {\n";
    for (const Interface& i : d.interfaces) {
        if (i.members.empty())
            continue;
        out << "\nnamespace " << Identifier(i.name) << " {\n";
        std::set<std::string> written;
        for (const Member& m : i.members)
            if (written.insert(Identifier(m.name)).second)
                out << "inline constexpr int32_t " << Identifier(m.name) << " = " << m.dispid << ";\n";
        out << "}  // namespace " << Identifier(i.name) << "\n";
    }
    out << "\n}  // namespace dmconn::dispid\n";
}

// Only rewrites a file whose text changed, so that an unchanged description
// does not rebuild its users.
void WriteIfChanged(const std::string& path, const std::string& text)
{
    std::ifstream old(path);
    std::stringstream current;
    current << old.rdbuf();
    if (old && current.str() == text)
        return;
    std::ofstream out(path + ".tmp");
    out << text;
    out.close();
    if (!out || std::rename((path + ".tmp").c_str(), path.c_str()) != 0) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: TypeLibGen <description> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    const Description d = Read(in);
    Check(d);
    std::stringstream data, dispids;
    WriteData(d, data);
    WriteDispids(d, dispids);
    const std::string folder = argv[2];
    WriteIfChanged(folder + "/DomalTypeLibData.cpp", data.str());
    WriteIfChanged(folder + "/DomalDispids.h", dispids.str());
    return 0;
}
