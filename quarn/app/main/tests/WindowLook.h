#pragma once

// What a screenshot the program took of its main window shows besides the
// picture (the test hook's files beside it): where the design view and the
// named controls lie and what the tile boxes and fields say.

#include "ProgramRoad.h"

#include <QFile>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct WindowLook {
    QRect view;
    QMap<QString, QRect> controls;
    QMap<QString, QString> texts;

    // The look of the screenshot saved into the PNG file; empty parts where
    // a file beside it is missing.
    static WindowLook Read(const QString& png)
    {
        const auto lines = [&png](const char* suffix) {
            QFile file(png + QLatin1String(suffix));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                  : QStringList();
        };
        const auto rect = [](const QStringList& v) {
            return QRect(v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt(), v.value(3).toInt());
        };
        WindowLook look;
        const QStringList central = lines(".central");
        if (!central.isEmpty())
            look.view = rect(central.first().simplified().split(u' '));
        for (const QString& line : lines(".controls")) {
            const QStringList v = line.simplified().split(u' ');
            if (v.size() == 5)
                look.controls[v[0]] = rect(v.mid(1));
        }
        for (const QString& line : lines(".texts"))
            look.texts[line.section(u'\t', 0, 0)] = line.section(u'\t', 1);
        return look;
    }

    // The names a test finds a control by: one of the tile panel's
    // (dialog-style id) or of a tool bar's (command id).
    static QString Control(int id) { return QStringLiteral("ctl_%1").arg(id); }
    static QString Command(int id) { return QStringLiteral("cmd_%1").arg(id); }

    // A click in the middle of the named control of the window.
    Input Click(const QString& window, const QString& name) const
    {
        const QRect control = controls.value(name);
        EXPECT_FALSE(control.isEmpty()) << name.toStdString() << " is not shown";
        return input::Click(window, control.center());
    }
};
