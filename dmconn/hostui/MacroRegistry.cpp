/*
 * Turns the sections of the macro registry into menu entries or started programs, and keeps the
 * menu items that connected clients add. ReadMacroRegistry has to run first, because it sets the
 * counter menu ids come from; ParseMacroSection then starts a program or puts it in g_entries. A
 * menu pick or a chunk id leads through g_entries to StartMacro, which leaves a record in
 * g_started for TakeStartedMacroInfo to hand over once. Client items share that list and the id
 * range, and are told apart by their connection index. The state is global to the file and has no
 * lock; FreeMacroMenus empties it.
 */
#include "MacroRegistry.h"

#include "MacroStartQuestion.h"

#include "ClientConnections.h"
#include "DomalDispids.h"
#include "LibraryEnvironment.h"
#include "HostCallbackTables.h"
#include "HostMenus.h"
#include "InProcMacros.h"
#include "LibraryHelp.h"
#include "LibraryMessages.h"
#include "MacroStartWait.h"

#include "BusName.h"
#include "files/DataFolders.h"
#include "ini/ProfileFile.h"
#include "ui/SystemProcessLauncher.h"
#include "HostText.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <optional>
#include <vector>

namespace dmconn {

namespace {

constexpr int kStatusTextSlot = 0;  // HostStatusCallbacks
// One id for the plain chunk key and one for each of its numbered forms 1 to 4.
constexpr int kMaxChunkIds = 5;
// 1 | 2 | 4 = 7, which an entry keeps when its section sets no modes.
constexpr int32_t kAllModes = kMenuNoMode | kMenuModeConstruct | kMenuModeDesign;
// A menu-closed message: no menu and these flags.
constexpr int32_t kMenuClosedFlags = 0xFFFF;
// Below this, a client's "before" is a position, not a command id.
constexpr int32_t kPositionLimit = 100;

// Registry entries have a program and connection -1. Client entries have no program, and a pick of
// one is sent to the client instead.
struct MacroMenuEntry {
    int32_t menuId = 0;
    int32_t modes = kAllModes;
    int32_t connection = -1;  // the client that made it; -1 for a registry entry
    QString name;
    QString description;
    QString program;  // absolute path of a registry entry's program
    QString helpFile;
    int32_t helpId = 0;
    std::vector<uint32_t> chunkIds;
    // Set when a chunk line holds the auto word; it then covers the entry as a whole, not just
    // that line's id.
    bool chunkAuto = false;
    // Read only by StartMacroForChunk, so a menu pick starts the program again even when this is
    // set.
    bool started = false;
    bool inProcess = false;  // program is a library line of "In-Process Macros"
    QString iconFile;

    bool MadeByClient() const { return connection >= 0; }
};

// Separators take their ids from the same range as entries, which is why IdTaken looks in both
// lists.
struct MacroSeparatorEntry {
    int32_t menuId = 0;
    int32_t modes = 0;
    int32_t connection = -1;
};

// A start not yet claimed through TakeStartedMacroInfo. Process id 0 stands for an in-process
// library, menu id 0 for a macro started while the registry was read, and autoLoaded is 1 only for
// a start by chunk id.
struct MacroProcessEntry {
    uint32_t processId = 0;
    int32_t startupMenuId = 0;
    int32_t autoLoaded = 0;
};

// A list, so that erasing one entry leaves iterators and pointers to the others valid;
// RemoveMacroMenuItemsOf relies on this.
std::list<MacroMenuEntry> g_entries;  // newest first
std::list<MacroSeparatorEntry> g_separators;
std::vector<MacroProcessEntry> g_started;
std::map<int32_t, int32_t> g_popups;  // mode bit -> "&Makros" popup
// High-water mark of the ids handed out: InRange accepts ids from RangeStart up to, but not
// including, this one.
int32_t g_nextMenuId = 0;

platform::SystemProcessLauncher g_systemLauncher;
platform::ProcessLauncher* g_launcher = &g_systemLauncher;

// Command ids run from menus[3] up to, but not including, menus[4].
int32_t RangeStart() { return LibraryEnvironment::WindowEnvironment().menus[3]; }
int32_t RangeEnd() { return LibraryEnvironment::WindowEnvironment().menus[4]; }

// The host menu bar of one mode bit.
int32_t MenuBar(int32_t modeBit)
{
    // Expects a single bit: a combined mask such as 3 would fall through to menus[2].
    const auto& menus = LibraryEnvironment::WindowEnvironment().menus;
    return modeBit == kMenuNoMode ? menus[0] : modeBit == kMenuModeConstruct ? menus[1] : menus[2];
}

template<class Visit>
void ForEachModeBit(int32_t modes, Visit visit)
{
    // Bits outside these three are ignored, so modes 0 or 8 visit nothing.
    for (const int32_t bit : {kMenuNoMode, kMenuModeConstruct, kMenuModeDesign}) {
        if ((modes & bit) != 0)
            visit(bit);
    }
}

// The AND of a menu operation over the bars of the mode bits; true for none.
template<class Operation>
bool AllBars(int32_t modes, Operation operation)
{
    bool result = true;
    // The operation stands before && so that it still runs on the remaining bars after one has
    // failed.
    ForEachModeBit(modes, [&](int32_t bit) { result = operation(MenuBar(bit)) && result; });
    return result;
}

QString RegistryFileName()
{
    // Empty when there is no environment or it names no file; ReadMacroRegistry then makes no
    // entries.
    const HostEnvironment* environment = LibraryEnvironment::Environment();
    return environment && environment->macroRegistryFile ? FromHostText(environment->macroRegistryFile)
                                                         : QString();
}

bool InRange(int32_t id) { return id >= RangeStart() && id < g_nextMenuId; }

MacroMenuEntry* FindEntry(int32_t id)
{
    // Gives null for a separator's id too, as those are kept only in g_separators.
    const auto found =
        std::find_if(g_entries.begin(), g_entries.end(), [id](const MacroMenuEntry& e) { return e.menuId == id; });
    return found == g_entries.end() ? nullptr : &*found;
}

bool IdTaken(int32_t id)
{
    return FindEntry(id) || std::any_of(g_separators.begin(), g_separators.end(),
                                        [id](const MacroSeparatorEntry& e) { return e.menuId == id; });
}

// The next free command id; 0 once the range is used up. Ids of removed
// entries are found again by the scan once the range has been walked.
int32_t NextMacroMenuId()
{
    // With a range of 1000 to 1003, the first three calls give 1000, 1001 and 1002. After that the
    // scan below looks for an id whose item has been removed.
    if (g_nextMenuId < RangeEnd())
        return g_nextMenuId++;
    for (int32_t id = RangeStart(); id < RangeEnd(); ++id) {
        if (!IdTaken(id))
            return id;
    }
    // Callers take 0 as the sign to make nothing.
    return 0;
}

void EnsureMacroPopups(int32_t modes)
{
    HostMenus& menus = CurrentHostMenus();
    ForEachModeBit(modes, [&](int32_t bit) {
        // A bar gets its popup with the first entry that needs one; later calls find it in
        // g_popups and leave the bar alone.
        if (g_popups.count(bit) != 0)
            return;
        const int32_t popup = menus.CreateMenu();
        g_popups[bit] = popup;
        HostMenuItem item;
        item.id = kMacroPopupId;
        item.text = LibraryString(4);
        item.submenu = popup;
        // Placed by the id of the options menu, not by position, and followed by a redraw because
        // the bar itself has changed.
        menus.InsertItem(MenuBar(bit), kHostOptionsMenuId, false, item);
        menus.DrawMenuBar(LibraryEnvironment::WindowEnvironment().mainWindow);
    });
}

// A section's keys, lowered, with the value behind the first "="; the
// user's copy replaces the installed file's keys of the same name.
using SectionKeys = std::vector<std::pair<QString, QString>>;

void MergeLines(SectionKeys& keys, const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.startsWith(u';'))
            continue;
        // Only the first "=" splits: "Name = a=b" gives the key "name" and the value "a=b". A line
        // without "=" becomes a key with an empty value, which is enough for keys that count by
        // their presence.
        const qsizetype equals = line.indexOf(u'=');
        const QString key = (equals < 0 ? line : line.left(equals)).trimmed().toLower();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        const auto found = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
        // Only the value changes, so the user's copy can alter an installed key but cannot take it
        // away.
        if (found != keys.end())
            found->second = value;
        else
            keys.emplace_back(key, value);
    }
}

std::optional<SectionKeys> ReadSection(const QString& section)
{
    const QString folder = LibraryEnvironment::ProgramFolder();
    const std::optional<QStringList> installed =
        platform::ProfileFile(folder + u'/' + RegistryFileName()).ReadSection(section);
    const std::optional<QStringList> user = platform::ProfileFile(UserMacroRegistryPath()).ReadSection(section);
    // An empty list still counts as a section; only when both files lack it is the caller told
    // that there is none.
    if (!installed && !user)
        return std::nullopt;
    SectionKeys keys;
    // The installed file goes first because MergeLines lets the later value win.
    MergeLines(keys, installed.value_or(QStringList()));
    MergeLines(keys, user.value_or(QStringList()));
    return keys;
}

// A macro program connects to whoever owns the application's bus name: when
// that is another host process, the user decides whether to start it anyway.
bool ConfirmMacroServer()
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QDBusReply<uint> owner =
        bus ? bus->servicePid(platform::BusNameFromProgId(QStringLiteral("Domal.Application"))) : QDBusReply<uint>();
    // A lookup that fails, as when nobody owns the name, leaves the macro nothing to connect to,
    // so it is not started and no question is asked.
    if (!owner.isValid())
        return false;
    if (owner.value() == uint(getpid()))
        return true;
    return AskLibraryQuestion(30, LibraryString(30), LibraryString(31));
}

void StartMacro(MacroMenuEntry& entry, int32_t autoLoaded, bool wait)
{
    if (entry.inProcess) {
        // Loading is the start: its client connects inside it, no wait.
        entry.started = true;
        // Recorded before the load, because the client connects during it and its record has to be
        // there by then.
        g_started.push_back({0, entry.menuId, autoLoaded});
        LoadInProcMacroLibrary(entry.program);
        return;
    }
    if (!ConfirmMacroServer())
        return;
    const platform::LaunchResult result = g_launcher->startDetached(entry.program, {}, LibraryEnvironment::ProgramFolder());
    // A failed launch leaves started unset, so a later request for the chunk may try again.
    if (!result.started)
        return;
    entry.started = true;
    const auto processId = uint32_t(result.processId);
    // The flag and the record are set before the wait, which serves host events: the new client
    // may claim its record there, and a second request for the same chunk must find the entry
    // started.
    g_started.push_back({processId, entry.menuId, autoLoaded});
    if (wait) {
        if (CurrentHostTables().tables[HostStatusCallbacks]) {
            const QByteArray text = ToHostText(LibraryString(29));
            CallHostSlot<void>(HostStatusCallbacks, 3, text.constData());
        }
        WaitForMacroStart(processId);
    }
}

QString HelpFilePath(const QString& value)
{
    // Tried as given, then inside the program folder; a value found in neither place comes back
    // unchanged.
    if (value.isEmpty() || QFileInfo::exists(value))
        return value;
    const QString beside = LibraryEnvironment::ProgramFolder() + u'/' + value;
    return QFileInfo::exists(beside) ? beside : value;
}

// The chunk key alone or followed by 1 to 4.
bool IsChunkKey(const QString& name, const QString& chunkKey)
{
    if (!name.startsWith(chunkKey))
        return false;
    // For a chunk key "x", the names x and x1 to x4 pass, while x5 and x12 do not.
    const QStringView rest = QStringView(name).sliced(chunkKey.size());
    return rest.isEmpty() || (rest.size() == 1 && rest[0] >= u'1' && rest[0] <= u'4');
}

// One program's section: a menu entry, a start, or nothing.
void ParseMacroSection(const SectionKeys& keys, const QFileInfo& program, bool inProcess)
{
    // Key names come from the library's strings and are lowered to match the names MergeLines has
    // lowered.
    const auto key = [](uint32_t id) { return LibraryString(id).toLower(); };
    MacroMenuEntry entry;
    entry.inProcess = inProcess;
    entry.program = inProcess ? program.filePath() : program.absoluteFilePath();
    bool automatic = false;
    bool noIcon = false;
    const QString chunkKey = key(10);
    for (const auto& [name, value] : keys) {
        // This key drops the whole section wherever it stands, because starting and menu work wait
        // until the loop is over.
        if (name == key(9))
            return;
        if (name == key(1))
            automatic = true;
        else if (name == key(2))
            entry.name = value;
        else if (name == key(3))
            entry.description = value;
        else if (name == key(5))
            noIcon = true;
        else if (name == key(6))
            entry.modes = value.toInt();
        else if (name == key(7))
            entry.helpFile = HelpFilePath(value);
        else if (name == key(8))
            entry.helpId = value.toInt();
        else if (IsChunkKey(name, chunkKey) && int(entry.chunkIds.size()) < kMaxChunkIds) {
            // The id is the hexadecimal number before the first comma, so "1F, auto" gives 31.
            // Text that does not parse adds no id, but the auto word on that line still counts.
            bool ok = false;
            const uint32_t id = value.section(u',', 0, 0).trimmed().toUInt(&ok, 16);
            if (ok)
                entry.chunkIds.push_back(id);
            if (value.toLower().contains(key(11)))
                entry.chunkAuto = true;
        }
    }
    if (entry.name.isEmpty())
        entry.name = program.completeBaseName();
    // Started at once with menu id 0 and not added to g_entries, so it gets no menu item and
    // StartMacroForChunk cannot find it.
    if (automatic) {
        StartMacro(entry, 0, false);
        return;
    }
    entry.menuId = NextMacroMenuId();
    if (entry.menuId == 0)
        return;
    // The icon lies beside the program and only the last suffix is replaced: tool.v2.bin looks for
    // tool.v2.png.
    const QString icon = program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".png");
    if (!noIcon && QFileInfo(icon).isFile())
        entry.iconFile = icon;
    // Must come before the insertion below, which reads g_popups with [] and would otherwise add
    // an empty record and pass menu handle 0.
    EnsureMacroPopups(entry.modes);
    HostMenuItem item;
    item.id = entry.menuId;
    item.text = entry.name;
    item.iconFile = entry.iconFile;
    ForEachModeBit(entry.modes, [&](int32_t bit) { CurrentHostMenus().InsertItem(g_popups[bit], 0, false, item); });
    // Added at the front, so the section read last is the first one StartMacroForChunk looks at.
    g_entries.push_front(std::move(entry));
}

// The client's own entry of that id, else null.
MacroMenuEntry* FindOwnEntry(int32_t connection, int32_t id)
{
    MacroMenuEntry* entry = FindEntry(id);
    return entry && entry->connection == connection ? entry : nullptr;
}

// Out of the menus and the list; true when every bar let the item go.
template<class List>
bool RemoveFromMenus(List& list, typename List::iterator item)
{
    // The item is erased only after this, since the lambda still reads it. It is erased even when
    // a bar refused, which makes its id free for the scan in NextMacroMenuId.
    const bool removed =
        AllBars(item->modes, [&](int32_t bar) { return CurrentHostMenus().RemoveItem(bar, item->menuId); });
    list.erase(item);
    return removed;
}

// The mode of a host menu id (bits 16-19), as the mode bit of its bar.
int32_t ModesOfHostMenuId(int32_t id)
{
    // For example 0x20080 has 2 in these bits and so means the construction bar; its low 16 bits,
    // 0x80, are the command id 128.
    switch ((uint32_t(id) >> 16) & 0xF) {
    case 0x1:
        return kMenuNoMode;
    case 0x2:
        return kMenuModeConstruct;
    case 0x3:
        return kMenuModeDesign;
    default:
        return 0;
    }
}

// A registered or remembered "auto" starts without the question. The answer
// to start without asking again goes to the user's copy of the registry.
bool AskStartMacroForChunk(MacroMenuEntry& entry)
{
    if (entry.chunkAuto)
        return true;
    const int answer = AskMacroStart(entry.name);
    if (answer == MacroStartQuestion::kStartAlways) {
        const QString section = QFileInfo(entry.program).fileName();
        // The id is written in hexadecimal with the auto word, so 31 becomes "1f, auto". There is
        // a first id because the caller has just found the chunk among them.
        const QString value = QStringLiteral("%1, %2").arg(entry.chunkIds.front(), 0, 16).arg(LibraryString(11));
        // The folder is made first, as it may not exist yet. A failed write is only traced, and
        // chunkAuto is set all the same, so the question is spared at least while this entry
        // lives.
        if (!QDir().mkpath(QFileInfo(UserMacroRegistryPath()).path()) ||
            !platform::ProfileFile(UserMacroRegistryPath()).WriteString(section, LibraryString(10).toLower(), value))
            TraceLine(QStringLiteral("Makros.INI: the answer for %1 could not be kept").arg(section));
        entry.chunkAuto = true;
    }
    return answer != MacroStartQuestion::kIgnore;
}

} // namespace

void SetMacroProcessLauncher(platform::ProcessLauncher* launcher)
{
    g_launcher = launcher ? launcher : &g_systemLauncher;
}

QString UserMacroRegistryPath() { return platform::UserDataFolder() + u'/' + RegistryFileName(); }

void ReadMacroRegistry()
{
    // Has to precede the first entry: with the counter still at 0, NextMacroMenuId could return 0,
    // which callers read as no id left.
    g_nextMenuId = RangeStart();
    const QString folder = LibraryEnvironment::ProgramFolder();
    if (folder.isEmpty() || RegistryFileName().isEmpty()) {
        // Queued in-process macros are run on this path too, not only when a registry is named.
        RunQueuedInProcMacrosAtEnvironment();
        return;
    }
    TraceLine(QStringLiteral("Makros.INI ist: %1/%2").arg(folder, RegistryFileName()));
    const QFileInfoList programs =
        QDir(folder).entryInfoList(QDir::Files | QDir::Executable | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& program : programs) {
        // A section may be named by the bare file name or, failing that, by the quoted absolute
        // path.
        std::optional<SectionKeys> keys = ReadSection(program.fileName());
        if (!keys)
            keys = ReadSection(u'"' + program.absoluteFilePath() + u'"');
        // A program of the folder without a section is not a macro.
        if (keys)
            ParseMacroSection(*keys, program, false);
    }
    RunQueuedInProcMacrosAtEnvironment();
    // A listed library with a section of its own is a menu entry; one
    // without is loaded now.
    for (const QString& line : InProcessMacroLines()) {
        // The line as written serves as section name and as library path; the program folder is
        // not put in front of it.
        if (const std::optional<SectionKeys> keys = ReadSection(line))
            ParseMacroSection(*keys, QFileInfo(line), true);
        else
            LoadInProcMacroLibrary(line);
    }
}

QStringList InProcessMacroLines()
{
    // Only the installed file is read here, so the user's copy cannot add libraries, though it can
    // change the keys in their own sections.
    const std::optional<QStringList> lines =
        platform::ProfileFile(LibraryEnvironment::ProgramFolder() + u'/' + RegistryFileName()).ReadSection(LibraryString(5010));
    QStringList libraries;
    for (const QString& line : lines.value_or(QStringList())) {
        if (!line.startsWith(u';'))
            libraries.append(line);
    }
    return libraries;
}

void FreeMacroMenus()
{
    for (const auto& [bit, popup] : g_popups)
        CurrentHostMenus().DestroyMenu(popup);
    g_popups.clear();
    g_entries.clear();
    g_separators.clear();
    g_started.clear();
    // With the counter at 0, InRange turns down menu messages that arrive before the registry is
    // read again.
    g_nextMenuId = 0;
}

void TakeStartedMacroInfo(uint32_t processId, int32_t* startupMenuId, int32_t* autoLoaded)
{
    *startupMenuId = 0;
    *autoLoaded = 0;
    // In-process starts share process id 0 and are handed out oldest first, as g_started grows at
    // its end.
    const auto found = std::find_if(g_started.begin(), g_started.end(),
                                    [processId](const MacroProcessEntry& e) { return e.processId == processId; });
    if (found == g_started.end())
        return;
    *startupMenuId = found->startupMenuId;
    *autoLoaded = found->autoLoaded;
    // Taken out so that a later process that gets the same id is not given this macro's data.
    g_started.erase(found);
}

void StartMacroForChunk(uint32_t chunkId)
{
    for (MacroMenuEntry& entry : g_entries) {
        if (std::find(entry.chunkIds.begin(), entry.chunkIds.end(), chunkId) == entry.chunkIds.end())
            continue;
        if (!entry.started && AskStartMacroForChunk(entry))
            StartMacro(entry, 1, true);
        // The search ends at the first entry listing the id, even if it was already started or the
        // user chose to ignore it.
        return;
    }
}

int32_t CreateMacroMenuItem(int32_t connection, int32_t parentMenu, int32_t beforeId, int32_t modes,
                            int32_t helpId, const QString& name, const QString& description)
{
    const int32_t id = NextMacroMenuId();
    if (id == 0)
        return 0;
    MacroMenuEntry entry;
    entry.menuId = id;
    entry.modes = modes;
    entry.connection = connection;
    entry.name = name;
    entry.description = description;
    entry.helpFile = FromHostText(ClientConnections().HelpFile(connection));
    entry.helpId = helpId;
    // Without this, a bar that holds no macro yet would have no such popup for SubmenuOfItem to
    // find.
    if (parentMenu == kMacroPopupId)
        EnsureMacroPopups(modes);
    HostMenus& menus = CurrentHostMenus();
    HostMenuItem item;
    item.id = id;
    item.text = name;
    // A beforeId of 3 is a position, while 128 is the command id of the item to insert before.
    const bool byPosition = beforeId < kPositionLimit;
    ForEachModeBit(modes, [&](int32_t bit) {
        const int32_t bar = MenuBar(bit);
        // Parent 0 asks for a new menu in the bar itself; each selected bar gets a popup of its
        // own under the same id.
        if (parentMenu == 0) {
            HostMenuItem popup = item;
            popup.submenu = menus.CreateMenu();
            menus.InsertItem(bar, beforeId, byPosition, popup);
            menus.DrawMenuBar(LibraryEnvironment::WindowEnvironment().mainWindow);
        } else if (const int32_t submenu = menus.SubmenuOfItem(bar, parentMenu & 0xFFFF, true)) {
            // The parent was looked up by its low 16 bits, without the mode part; passing true
            // lets a plain item be given a submenu.
            menus.InsertItem(submenu, beforeId, byPosition, item);
        }
    });
    g_entries.push_front(std::move(entry));
    return id;
}

int32_t CreateMacroMenuSeparator(int32_t connection, int32_t menu, int32_t before, int32_t modes)
{
    const int32_t id = NextMacroMenuId();
    if (id == 0)
        return 0;
    HostMenus& menus = CurrentHostMenus();
    HostMenuItem item;
    item.id = id;
    item.separator = true;
    const bool inserted = AllBars(modes, [&](int32_t bar) {
        // Unlike for an item, no submenu is created here: a parent without one counts as a failure
        // for that bar.
        const int32_t submenu = menus.SubmenuOfItem(bar, menu & 0xFFFF, false);
        return submenu != 0 && menus.InsertItem(submenu, before, false, item);
    });
    if (!inserted)
        return 0;
    g_separators.push_front({id, modes, connection});
    return id;
}

bool EnableMacroMenuItem(int32_t connection, int32_t id, bool enable)
{
    const MacroMenuEntry* entry = FindOwnEntry(connection, id & 0xFFFF);
    // An unknown id or another client's item is reported as success and changes nothing.
    if (!entry)
        return true;
    return AllBars(entry->modes,
                   [&](int32_t bar) { return CurrentHostMenus().EnableItem(bar, entry->menuId, enable); });
}

bool RemoveMacroMenuItem(int32_t connection, int32_t id, bool any)
{
    // The lists hold bare command ids, so the mode bits are cut off here; ModesOfHostMenuId
    // further down needs the full id.
    const int32_t command = id & 0xFFFF;
    const auto entry = std::find_if(g_entries.begin(), g_entries.end(), [&](const MacroMenuEntry& e) {
        return e.menuId == command && e.connection == connection;
    });
    if (entry != g_entries.end())
        return RemoveFromMenus(g_entries, entry);
    const auto separator = std::find_if(g_separators.begin(), g_separators.end(), [&](const auto& e) {
        return e.menuId == command && e.connection == connection;
    });
    if (separator != g_separators.end())
        return RemoveFromMenus(g_separators, separator);
    // Another client's item counts as unknown; a host item only with any.
    if (!any || InRange(command) || IdTaken(command))
        return false;
    const int32_t modes = ModesOfHostMenuId(id);
    return modes != 0 && AllBars(modes, [&](int32_t bar) { return CurrentHostMenus().RemoveItem(bar, command); });
}

void RemoveMacroMenuItemsOf(int32_t connection)
{
    for (auto entry = g_entries.begin(); entry != g_entries.end();) {
        // Taken first, because RemoveFromMenus erases the element this iterator stands on.
        const auto next = std::next(entry);
        if (entry->connection == connection)
            RemoveFromMenus(g_entries, entry);
        entry = next;
    }
    for (auto separator = g_separators.begin(); separator != g_separators.end();) {
        const auto next = std::next(separator);
        if (separator->connection == connection)
            RemoveFromMenus(g_separators, separator);
        separator = next;
    }
}

void ExecuteMacroMenuCommand(int32_t code, int32_t id)
{
    if (code != 0 || !InRange(id))
        return;
    MacroMenuEntry* entry = FindEntry(id);
    if (!entry)
        return;
    if (!entry->MadeByClient()) {
        // A pick passes autoLoaded 0 and does not wait for the client to connect.
        StartMacro(*entry, 0, false);
        return;
    }
    // A pick of an ended client's item fires to nobody.
    ClientConnections().FireToClient(entry->connection, dispid::DomalEvents::ExecuteMenuItem, {platform::Variant(id)});
}

int32_t SelectMacroMenuItem(int32_t id, int32_t flags, int32_t menu)
{
    if (menu == 0 && flags == kMenuClosedFlags)
        return 0;
    // The result is 1 only when a description was sent to the host; ids outside the range, entries
    // without a description and a host without status callbacks give 0.
    const MacroMenuEntry* entry = InRange(id) ? FindEntry(id) : nullptr;
    if (!entry || entry->description.isEmpty() || !CurrentHostTables().tables[HostStatusCallbacks])
        return 0;
    const QByteArray text = ToHostText(entry->description);
    CallHostSlot<void>(HostStatusCallbacks, kStatusTextSlot, text.constData());
    return 1;
}

int32_t ShowMacroMenuHelp(int32_t id)
{
    const MacroMenuEntry* entry = InRange(id) ? FindEntry(id) : nullptr;
    return entry && ShowMacroHelp(entry->helpFile, uint32_t(entry->helpId)) ? 1 : 0;
}

} // namespace dmconn
