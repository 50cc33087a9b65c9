/*
 * Checks in a table how a path gets a default or a replaced extension, and how the file name is
 * cut from a path.
 */
#include "files/file_dialogs.h"
#include "support/sample_files.h"

#include <gtest/gtest.h>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

TEST(FilePaths, ExtensionsOfTheDialogsAndOfTheSave) {
    const struct {
        const char* path;
        // A dot in the file name counts as an extension, even in "Kessel 12.05.2023"; a dot in a
        // folder name does not.
        const char* withDefault;
        // Only what follows the last dot of the name is exchanged: "12.05.2023" becomes
        // "12.05.vla".
        const char* replaced;
    } cases[] = {
        {"/daten/Mess.Daten/Probe", "/daten/Mess.Daten/Probe.vla", "/daten/Mess.Daten/Probe.vla"},
        {"C:\\Mess.Daten\\Probe.txt", "C:\\Mess.Daten\\Probe.txt", "C:\\Mess.Daten\\Probe.vla"},
        {"C:\\Mess.Daten\\Probe", "C:\\Mess.Daten\\Probe.vla", "C:\\Mess.Daten\\Probe.vla"},
        {"/daten/Kessel 12.05.2023", "/daten/Kessel 12.05.2023", "/daten/Kessel 12.05.vla"},
        {"/daten/Probe.", "/daten/Probe.", "/daten/Probe.vla"},
        {"/daten/Probe.vla", "/daten/Probe.vla", "/daten/Probe.vla"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withDefaultExtension(q(c.path), QStringLiteral("vla")), q(c.withDefault)) << c.path;
        EXPECT_EQ(withExtension(q(c.path), QStringLiteral("vla")), q(c.replaced)) << c.path;
    }
    EXPECT_EQ(fileTitleOf(QStringLiteral("C:\\Mess.Daten\\Probe.vla")), QStringLiteral("Probe.vla"));
    // The last separator of either kind decides.
    EXPECT_EQ(fileTitleOf(QStringLiteral("/daten/a\\b/Probe.vla")), QStringLiteral("Probe.vla"));
    EXPECT_EQ(fileTitleOf(QStringLiteral("Probe.vla")), QStringLiteral("Probe.vla"));
}
