// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The version record and icon that quorlane.rc puts into quorlane.exe, read back through the
// Windows API from this program's own file, which carries the same record.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> OwnVersionInfo()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return {};
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    std::vector<unsigned char> data(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, data.data()))
        return {};
    return data;
}

std::wstring StringValue(std::vector<unsigned char>& info, const wchar_t* name)
{
    // The English (South Africa), code page 1252 block the record declares in its translation.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\1C0904E4\\") + name;
    void* value = nullptr;
    UINT chars = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &chars) || chars == 0)
        return L"(missing)";
    return std::wstring(static_cast<const wchar_t*>(value));  // NUL-terminated
}

std::wstring Widen(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

TEST(VersionRecord, NumbersAreTheProjectVersion)
{
    std::vector<unsigned char> info = OwnVersionInfo();
    ASSERT_FALSE(info.empty()) << "no version record in the program's file";
    void* value = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &size));
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD ms = MAKELONG(QUORLANE_VERSION_MINOR, QUORLANE_VERSION_MAJOR);
    const DWORD ls = MAKELONG(0, QUORLANE_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, ms);
    EXPECT_EQ(fixed->dwFileVersionLS, ls);
    EXPECT_EQ(fixed->dwProductVersionMS, ms);
    EXPECT_EQ(fixed->dwProductVersionLS, ls);
}

TEST(VersionRecord, StringsNameTheProgramAndItsVersion)
{
    std::vector<unsigned char> info = OwnVersionInfo();
    ASSERT_FALSE(info.empty()) << "no version record in the program's file";
    const struct {
        const wchar_t* name;
        std::wstring expected;
    } cases[] = {
        {L"FileVersion", Widen(QUORLANE_VERSION)},
        {L"ProductVersion", Widen(QUORLANE_VERSION)},
        {L"ProductName", L"Quorlane"},
        {L"FileDescription", L"Quorlane (Kelvaro)"},
        {L"CompanyName", L"Kelvaro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringValue(info, c.name), c.expected) << std::string(c.name, c.name + wcslen(c.name));
}

TEST(VersionRecord, CarriesTheIconExplorerShows)
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC group = FindResourceW(self, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr) << "no MAINICON icon group";
    EXPECT_GT(SizeofResource(self, group), 6u);  // the group header and at least one entry
}

}  // namespace
