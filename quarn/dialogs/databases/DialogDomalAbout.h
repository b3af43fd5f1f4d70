#pragma once

#include "dialogs/FieldExchange.h"

#include <QImage>
#include <QString>

#include <functional>

class QLabel;

// What the about box shows of the program.
struct AboutBoxContext
{
    // Started as the host's macro: the host's title, picture and version.
    bool hostMacroMode = false;
    // A bitmap of the resource bundle by id (288, 289).
    std::function<QImage(int id)> picture;
};

// The about box of the host-macro project manager: title, version, the
// product picture fitted into 300 x 75 pixels, and the rights notice.
class DialogDomalAbout : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kOk = 1, kPicture = 100, kVersion = 1288, kTitle = 1289, kRights = 1291, kExtra1 = 1292, kExtra2 = 1293,
        kExtra3 = 1294, kWebLink = 1379, kExtraLink = 1380
    };
    static constexpr int32_t kPictureBoxWidth = 300;
    static constexpr int32_t kPictureBoxHeight = 75;

    DialogDomalAbout(platform::UiServices& ui, const AboutBoxContext& context, QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }

private:
    QImage m_picture;
};
