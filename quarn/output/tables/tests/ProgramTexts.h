#pragma once
// The program's own texts (captions, sheet names, messages) for LoadStr
// while the object lives, and the other files of its bundle.
#include "BuildPaths.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"

#include <gtest/gtest.h>

class ProgramTexts
{
public:
    ProgramTexts()
    {
        EXPECT_TRUE(m_bundle.load(QStringLiteral("QuarnRes"), QString::fromUtf8(QUARN_BUNDLE_FOLDER)))
            << m_bundle.errorText().toStdString();
        platform::InstallStringTable(&m_bundle.strings());
    }

    // A file of the bundle, e.g. "xsl/4.xsl".
    QByteArray File(const QString& relativePath) const { return m_bundle.readFile(relativePath); }

private:
    platform::ResourceBundle m_bundle;
};
