#pragma once

#include "doc/CQuarnDoc.h"

#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"
#include "ui/UiServices.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Every message box answers OK and nothing is kept, so a long run does not
// grow.
class SilentUi : public platform::UiServices
{
public:
    platform::MessageAnswer showMessage(const platform::UiMessage&) override { return platform::MessageAnswer::Ok; }
    QString openFileName(const platform::FileDialogOptions&) override { return {}; }
    QString saveFileName(const platform::FileDialogOptions&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> chooseColour(uint32_t, const QString&) override { return std::nullopt; }
    int runModal(platform::ModalDialog&) override { return platform::kDialogCancel; }
    void beep() override {}
};

// What a fuzz target's project document lives on: a folder of its own for
// its settings and files, silent messages, and a fixed time.
struct FuzzDocumentServices
{
    // The document's context over these services; its settings file is
    // "quarn.ini" in the folder.
    CQuarnDoc::Context DocumentContext()
    {
        CQuarnDoc::Context context;
        context.iniPath = folder.filePath(QStringLiteral("quarn.ini"));
        context.dataFolder = folder.path();
        context.ui = &ui;
        context.random = &random;
        context.clock = &clock;
        return context;
    }

    // The fuzzer's input as the file of that name in the folder; its path,
    // empty when it could not be written whole.
    QString WriteInput(const QString& name, const uint8_t* data, size_t size) const
    {
        const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        const QString path = folder.filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    }

    QTemporaryDir folder;
    SilentUi ui;
    platform::CRuntimeRandom random;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC)};
};
