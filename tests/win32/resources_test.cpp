/*
 * Opens the built program as a file, without running it, and checks the resources linked into it:
 * version record, icons, menu bar and accelerators. The version tests share the raw bytes that
 * version_block() reads; known values come through VerQueryValueW, while nodes() walks the same
 * bytes to find keys that nobody asked for. The icon, menu and shortcut tests map the program as a
 * data file and free that module at their end. Expected command ids come from menu_id() by item
 * name, so the resource script and the program's ids have to agree.
 */
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver.h"
#include "menu_resources.h"
#include "texts.h"

namespace quibo::driver {
namespace {

// An empty block stands for both failures, no record at all and a record that could not be read,
// so callers assert on it before they pass data() on. Pointers from VerQueryValueW and nodes()
// point into this block, which must outlive them.
std::vector<unsigned char> version_block() {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(program().c_str(), &ignored);
    std::vector<unsigned char> block(size);
    if (size == 0 || !GetFileVersionInfoW(program().c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// Cuts at the last separator and then at the last dot: D:\out\a.b.exe gives a.b. With no
// separator, npos + 1 wraps to 0 and the whole name is kept; with no dot, substr() runs to the
// end.
std::wstring base_name() {
    std::wstring name = program().substr(program().find_last_of(L"\\/") + 1);
    return name.substr(0, name.rfind(L'.'));
}

// The keys of one level of a version record: each entry is its length, the
// length of its value, its type, its key, then its value or its children,
// each aligned to four bytes.
struct Node {
    std::wstring key;
    // Points into the version block, as end does; a Node owns only its key.
    const unsigned char* children;
    // The entry's own end, without the padding that may follow before its next sibling.
    const unsigned char* end;
};

// Lists the siblings of one level; passing a node's children and end back in goes one level down.
// For the root, key VS_VERSION_INFO takes 6 + 32 = 38 bytes, so its value starts at 40; the 52
// bytes of VS_FIXEDFILEINFO put the children at 92.
std::vector<Node> nodes(const unsigned char* at, const unsigned char* end) {
    std::vector<Node> found;
    // Rounds the offset from base up to a multiple of four: 38 becomes 40, and 40 stays. Counting
    // from each level's own base works because children themselves start at an aligned offset of
    // their parent.
    auto align = [](const unsigned char* p, const unsigned char* base) {
        return base + ((p - base + 3) & ~3);
    };
    const unsigned char* base = at;
    // Three words of header must fit, with something of the key after them.
    while (at + 6 < end) {
        WORD length = *reinterpret_cast<const WORD*>(at);
        WORD value_length = *reinterpret_cast<const WORD*>(at + 2);
        WORD type = *reinterpret_cast<const WORD*>(at + 4);
        // A zero length would leave the position where it is and the loop would not end.
        if (length == 0)
            break;
        std::wstring key(reinterpret_cast<const wchar_t*>(at + 6));
        // The + 1 counts the key's terminating null, and each UTF-16 unit takes two bytes.
        const unsigned char* value = align(at + 6 + (key.size() + 1) * 2, base);
        // Text values (type 1) give their length in characters, binary ones in bytes, hence the
        // doubling for text alone.
        const unsigned char* children =
            align(value + (type == 1 ? value_length * 2 : value_length), base);
        found.push_back({key, children, at + length});
        at = align(at + length, base);
    }
    return found;
}

TEST(Resources, VersionRecordHasItsNumbersAndFlags) {
    std::vector<unsigned char> block = version_block();
    ASSERT_FALSE(block.empty()) << "no version record";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    // The high word is the major number and the low word the minor one, so 0x00010000 with a zero
    // LS half reads 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    // Flag bits outside the mask carry no meaning, so they are dropped before the comparison with
    // 0.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &size));
    // The size is in bytes: two WORDs make one pair. A fatal check, because both words are read
    // next.
    ASSERT_EQ(size, 4u) << "one language and code page";
    // In hexadecimal the pair is 0411 and 04B0 (1200), which joined give 041104B0, the string
    // table's key in the next test.
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 1200);
}

// Works in two passes. VerQueryValueW confirms the value of each expected key, but it cannot
// report an unexpected one, so the second pass collects the keys actually stored and compares the
// whole sets.
TEST(Resources, VersionRecordHoldsExactlyItsSixTexts) {
    std::vector<unsigned char> block = version_block();
    ASSERT_FALSE(block.empty()) << "no version record";
    const struct {
        const wchar_t* key;
        std::wstring value;
    } fields[] = {
        {L"FileDescription", texts::FILE_DESCRIPTION},
        {L"ProductName", texts::CALC_CAPTION},
        {L"FileVersion", texts::FILE_VERSION},
        {L"ProductVersion", texts::FILE_VERSION},
        {L"InternalName", base_name()},
        {L"OriginalFilename", base_name() + L".exe"},
    };
    std::vector<std::wstring> expected_keys;
    for (const auto& field : fields) {
        SCOPED_TRACE(utf8(field.key));
        expected_keys.emplace_back(field.key);
        wchar_t* value = nullptr;
        UINT size = 0;
        std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + field.key;
        ASSERT_TRUE(
            VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &size));
        EXPECT_EQ(std::wstring(value), field.value);
    }
    // One string table, and in it these keys and no others.
    const unsigned char* begin = block.data();
    std::vector<Node> root = nodes(begin, begin + block.size());
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(root[0].key, L"VS_VERSION_INFO");
    std::vector<std::wstring> tables;
    std::vector<std::wstring> keys;
    for (const Node& info : nodes(root[0].children, root[0].end))
        if (info.key == L"StringFileInfo")
            for (const Node& table : nodes(info.children, info.end)) {
                tables.push_back(table.key);
                for (const Node& text : nodes(table.children, table.end))
                    keys.push_back(text.key);
            }
    EXPECT_EQ(tables, std::vector<std::wstring>{L"041104B0"});
    // The order of the strings in the record does not matter, so both lists are sorted. A
    // duplicate or extra key still fails, because the vectors would differ in length.
    std::sort(keys.begin(), keys.end());
    std::sort(expected_keys.begin(), expected_keys.end());
    EXPECT_EQ(keys, expected_keys);
}

#pragma pack(push, 2)
// Packing to two bytes makes this 14 bytes long, as it is stored. With default packing the DWORD
// would pad it to 16, and every entry after the first would be read from the wrong place.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits;
    DWORD bytes;
    // Names the RT_ICON resource that holds this image's bits.
    WORD id;
};
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    // Declared with one element, but count of them follow each other: entry k starts at byte 6 +
    // 14 * k, so the third is at 34.
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// The enumeration passes its last argument through unchanged, here the address of the caller's
// int. Returning TRUE keeps it going; FALSE would stop the count at one.
BOOL CALLBACK count_name(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

TEST(Resources, OneIconGroupWithItsThreeImages) {
    HMODULE exe = LoadLibraryExW(program().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(exe, nullptr);
    int groups = 0;
    EnumResourceNamesW(exe, RT_GROUP_ICON, count_name, reinterpret_cast<LONG_PTR>(&groups));
    EXPECT_EQ(groups, 1);
    HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    // The pointer stays good as long as the module is loaded, so the group is read before
    // FreeLibrary and needs no release of its own.
    const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(exe, found)));
    ASSERT_EQ(group->type, 1);
    // Fatal, since the loop below trusts count when it indexes entries.
    ASSERT_EQ(group->count, 3);
    struct Image {
        int size;
        int bits;
        bool operator<(const Image& o) const {
            return size != o.size ? size < o.size : bits < o.bits;
        }
        bool operator==(const Image& o) const { return size == o.size && bits == o.bits; }
    };
    std::vector<Image> images;
    for (int k = 0; k < group->count; ++k) {
        const IconGroupEntry& entry = group->entries[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(entry.width, entry.height);
        // The colour count is either the number the bits give or 0.
        EXPECT_TRUE(entry.colours == 0 || entry.colours == (1 << entry.bits));
        HRSRC image = FindResourceW(exe, MAKEINTRESOURCEW(entry.id), RT_ICON);
        ASSERT_NE(image, nullptr);
        // The directory's size must match the image resource it points to, or a reader would take
        // too few or too many bytes.
        EXPECT_EQ(SizeofResource(exe, image), entry.bytes);
        images.push_back({entry.width, entry.bits});
    }
    std::sort(images.begin(), images.end());
    // In the order of operator<, by size first and then by bits, so the order of the images in the
    // file is free.
    const std::vector<Image> expected = {{16, 4}, {32, 1}, {32, 4}};
    EXPECT_TRUE(images == expected);
    FreeLibrary(exe);
}

struct MenuCase {
    const wchar_t* name;
    const wchar_t* caption; // nullptr: a separator
    const wchar_t* shortcut;
    bool checked;
};

struct TopMenuCase {
    const wchar_t* name;
    const wchar_t* caption;
    // Empty for an entry that is a command itself and opens no menu.
    std::vector<MenuCase> items;
};

// Looks the item up by position, not id, so it also serves menus that have no id. The buffer
// starts zeroed: a failed call gives an empty text. Text beyond 127 characters would be cut.
std::wstring menu_text(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 128;
    GetMenuItemInfoW(menu, position, TRUE, &info);
    return text;
}

TEST(Resources, MenuBarHasItsMenusItemsShortcutsAndCheckMarks) {
    const TopMenuCase menus[] = {
        {L"MnuEdit",
         texts::MENU_EDIT,
         {{L"MnuCopy", texts::MENU_COPY, L"Ctrl+C", false},
          {L"MnuPaste", texts::MENU_PASTE, L"Ctrl+V", false},
          {L"MnuEnd", texts::MENU_END, nullptr, false}}},
        {L"MnuView",
         texts::MENU_VIEW,
         {{L"MnuHutsu", texts::MENU_HUTSU, nullptr, true},
          {L"MnuKansuu", texts::MENU_KANSUU, nullptr, true},
          {L"MnuKugiri1", nullptr, nullptr, false},
          {L"MnuKeta", texts::MENU_KETA, nullptr, true}}},
        {L"MnuHelp",
         texts::MENU_HELP,
         {{L"MnuTopic", texts::MENU_TOPIC, nullptr, false},
          {L"MnuKugiri2", nullptr, nullptr, false},
          {L"MnuVeasion", texts::MENU_VEASION, nullptr, false}}},
        {L"Mnuopt", texts::MENU_OPT, {}},
    };
    HMODULE exe = LoadLibraryExW(program().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    HMENU bar = LoadMenuW(exe, MAKEINTRESOURCEW(win32::menu_resource));
    ASSERT_NE(bar, nullptr);
    // The loop pairs bar positions with menus[] by index, so the count has to be right first.
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    for (UINT m = 0; m < 4; ++m) {
        const TopMenuCase& top = menus[m];
        SCOPED_TRACE(utf8(top.name));
        EXPECT_EQ(menu_text(bar, m), top.caption);
        HMENU sub = GetSubMenu(bar, static_cast<int>(m));
        if (top.items.empty()) {
            EXPECT_EQ(sub, nullptr) << "a command of its own";
            // GetMenuItemID gives -1 for an item that opens a submenu, so a match also shows that
            // this one is a plain command.
            EXPECT_EQ(static_cast<int>(GetMenuItemID(bar, static_cast<int>(m))), menu_id(top.name));
            continue;
        }
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(GetMenuItemCount(sub), static_cast<int>(top.items.size()));
        for (UINT k = 0; k < top.items.size(); ++k) {
            const MenuCase& item = top.items[k];
            SCOPED_TRACE(utf8(item.name));
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
            ASSERT_TRUE(GetMenuItemInfoW(sub, k, TRUE, &info));
            if (item.caption == nullptr) {
                EXPECT_TRUE(info.fType & MFT_SEPARATOR);
                continue;
            }
            std::wstring expected = item.caption;
            // A menu keeps the shortcut in the item's own text after a tab, as in コピー(&C)\tCtrl+C.
            // That text is only a label; the accelerator table does the work and is tested below.
            if (item.shortcut != nullptr)
                expected += std::wstring(L"\t") + item.shortcut;
            EXPECT_EQ(menu_text(sub, k), expected);
            EXPECT_EQ(static_cast<int>(info.wID), menu_id(item.name));
            EXPECT_EQ((info.fState & MFS_CHECKED) != 0, item.checked);
            EXPECT_FALSE(info.fState & (MFS_DISABLED | MFS_GRAYED));
        }
    }
    // Frees the submenus too. A menu that is attached to no window is not freed by the system
    // until the process ends.
    DestroyMenu(bar);
    FreeLibrary(exe);
}

// Ctrl+C and Ctrl+V, and no other shortcut, run their menu items.
TEST(Resources, ShortcutsAreCtrlCAndCtrlVOnTheirMenuItems) {
    HMODULE exe = LoadLibraryExW(program().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    HACCEL table = LoadAcceleratorsW(exe, MAKEINTRESOURCEW(win32::accelerator_resource));
    ASSERT_NE(table, nullptr);
    // With no buffer the call copies nothing and returns the number of entries.
    const int count = CopyAcceleratorTableW(table, nullptr, 0);
    ASSERT_EQ(count, 2);
    std::vector<ACCEL> keys(static_cast<std::size_t>(count));
    CopyAcceleratorTableW(table, keys.data(), count);
    // The table's order is free; sorting by key puts C before V, so that indexes 0 and 1 are known
    // below.
    std::sort(keys.begin(), keys.end(),
              [](const ACCEL& a, const ACCEL& b) { return a.key < b.key; });
    EXPECT_EQ(keys[0].key, 'C');
    EXPECT_EQ(keys[0].cmd, menu_id(L"MnuCopy"));
    EXPECT_EQ(keys[1].key, 'V');
    EXPECT_EQ(keys[1].cmd, menu_id(L"MnuPaste"));
    // The mask leaves out bits such as FNOINVERT. What remains must be a virtual key with Ctrl and
    // with neither Shift nor Alt.
    for (const ACCEL& key : keys)
        EXPECT_EQ(key.fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), FVIRTKEY | FCONTROL);
    DestroyAcceleratorTable(table);
    FreeLibrary(exe);
}

} // namespace
} // namespace quibo::driver
