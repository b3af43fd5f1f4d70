#pragma once

#include "BuildPaths.h"
#include "CEditorState.h"
#include "DatabaseFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// An editor state with its own ini in a folder of its own, and a copy of the
// sample catalogue there (3 brands, 20 tiles).
class StateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        state.ini.SetOwnIniPath(folder.filePath(QStringLiteral("quarnedit.ini")));
        samplePath = folder.filePath(QStringLiteral("QuarnSample.mdb"));
        QString error;
        ASSERT_TRUE(CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), samplePath, error))
            << error.toStdString();
    }

    QTemporaryDir folder;
    CEditorState state{folder.path()};
    QString samplePath;
};
