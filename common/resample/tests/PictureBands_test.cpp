/*
 * Checks that drawing or resampling a picture part by part gives what the whole picture in memory
 * gives. The comparing tests build a reference from all of a noise picture at once, then hand the
 * banded function just the picture's size and a callback that copies out the parts asked for.
 * PartsOf owns that callback, and the count and largest part it keeps show that the work was split
 * and stayed within a pixel bound. Smooth, unscaled and halftone results must match exactly,
 * averaged ones within a mean difference.
 */
#include "PictureBands.h"

#include "ResampleBitmap.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRectF>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

namespace {

// Every pixel its own colour, so that a sample taken from the wrong pixel
// shows; squares of one colour over it, as tiles lie on a laying.
QImage Noise(QSize size)
{
    QImage picture(size, QImage::Format_BGR888);
    // The seed is fixed, so the picture, and with it a failure, comes out the same on each run.
    std::mt19937 random(7);
    for (int32_t y = 0; y < size.height(); ++y) {
        uchar* line = picture.scanLine(y);
        // Three bytes a pixel are filled; padding that may end a scan line is left alone.
        for (int32_t x = 0; x < 3 * size.width(); ++x)
            line[x] = static_cast<uchar>(random());
    }
    QPainter painter(&picture);
    for (int32_t y = 0; y < size.height(); y += 37)
        for (int32_t x = 0; x < size.width(); x += 37)
            painter.fillRect(x, y, 17, 17, QColor::fromRgb(random() | 0xff000000u));
    return picture;
}

// Renders parts of the picture and keeps the largest part asked for.
struct PartsOf
{
    // Held by reference, so the picture must outlive this object.
    const QImage& picture;
    int64_t largest = 0;
    int32_t parts = 0;

    // The callback writes its counts through this object, which must therefore stay in place for
    // as long as the callback is in use.
    RenderPicturePart Render()
    {
        return [this](const QRect& part) {
            // QImage::copy fills what lies outside the picture instead of failing, so a part that
            // reaches over the edge has to be caught here.
            EXPECT_TRUE(QRect(QPoint(), picture.size()).contains(part)) << part.x() << "," << part.y();
            // The width is widened first, so the product is taken in 64 bits.
            largest = std::max(largest, int64_t(part.width()) * part.height());
            ++parts;
            return picture.copy(part);
        };
    }
};

// Mean absolute difference per colour channel, in levels.
double MeanDifference(const QImage& a, const QImage& b)
{
    // One common format puts the channels of both pictures in the same byte order, so the loop can
    // compare byte by byte.
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(x.size(), y.size());
    double sum = 0.0;
    for (int32_t row = 0; row < x.height(); ++row)
        for (int32_t i = 0; i < 3 * x.width(); ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (3.0 * x.width() * x.height());
}

// How the painter is set up before the picture is drawn: the device, a
// move, and a clip as an area's outline gives one.
struct Setup
{
    QSize device;
    QPoint moved;
    bool clipped;
};

// The move comes first, so the clip is moved too. With a 360 by 300 device moved by (3, 2), the
// corners (5, 3), (351, 20) and (180, 296) land on (8, 5), (354, 22) and (183, 298). A triangle is
// used because its clip is not a plain rectangle.
void Prepare(QPainter& painter, const Setup& setup)
{
    painter.translate(setup.moved);
    if (setup.clipped)
        painter.setClipRegion(QRegion(QPolygon({QPoint(5, 3), QPoint(setup.device.width() - 9, 20),
                                                QPoint(setup.device.width() / 2, setup.device.height() - 4)})));
}

QImage Blank(QSize size)
{
    // A new QImage holds undefined pixels. The white fill makes whatever neither painter touches
    // equal in both devices.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// ---- Smooth drawing: the same pixels as the whole picture ----

struct SmoothCase
{
    std::string name;
    QSize picture;
    // In the painter's coordinates, before the move is added.
    QRectF target;
    Setup setup;
};

void PrintTo(const SmoothCase& c, std::ostream* os) { *os << c.name; }

class SmoothInBands : public testing::TestWithParam<SmoothCase> {};

TEST_P(SmoothInBands, DrawsThePixelsOfTheWholePicture)
{
    const SmoothCase& c = GetParam();
    const QImage picture = Noise(c.picture);
    QImage whole = Blank(c.setup.device), banded = Blank(c.setup.device);
    {
        // The block ends the painter before its device is compared.
        QPainter painter(&whole);
        Prepare(painter, c.setup);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(c.target, picture);
    }
    PartsOf parts{picture};
    // Small enough to force a split: the smallest picture, 300 by 250, has 75,000 pixels, while
    // the bound checked below allows it 20,000 + 8 * 550 = 24,400 in one part.
    constexpr int64_t kBand = 20000;
    {
        QPainter painter(&banded);
        Prepare(painter, c.setup);
        EXPECT_TRUE(DrawSmoothInBands(painter, c.target, c.picture, parts.Render(), kBand));
    }
    EXPECT_EQ(banded, whole);
    EXPECT_GT(parts.parts, 1);
    // A band is its share of pixels, with the rows and columns its samples
    // reach beyond it.
    EXPECT_LE(parts.largest, kBand + 8 * (c.picture.width() + c.picture.height()));
}

// The ratios differ on purpose. 600 to 300 is exactly 2, whereas 1003 to 250 is 4.012, so sample
// positions drift along the row and a band that starts counting afresh would show. In the last
// case the device sees target columns 150 to 349 of 400, which is half the picture's width.
const SmoothCase kSmoothCases[] = {
    {"halved", {600, 400}, QRectF(0, 0, 300, 200), {{300, 200}, {}, false}},
    {"reduced_by_sizes_that_do_not_divide", {1003, 807}, QRectF(0, 0, 250, 201), {{250, 201}, {}, false}},
    {"at_an_offset_clipped_to_an_outline", {1001, 803}, QRectF(7, 11, 333, 267), {{360, 300}, {3, 2}, true}},
    {"enlarged", {300, 250}, QRectF(0, 0, 600, 500), {{600, 500}, {}, false}},
    {"partly_off_the_device", {800, 600}, QRectF(-150, -90, 400, 300), {{200, 160}, {}, false}},
};

INSTANTIATE_TEST_SUITE_P(PictureBands, SmoothInBands, testing::ValuesIn(kSmoothCases),
                         [](const auto& info) { return info.param.name; });

// Only the part of a large picture that the device shows is rendered.
TEST(PictureBands, RendersOnlyWhatTheDeviceShows)
{
    // Drawn at its own size from (-500, -400), the picture shows columns 500 to 599 and rows 400
    // to 479 on the device. The bound of 110 by 90 leaves ten more each way for the samples'
    // reach.
    const QImage picture = Noise({2000, 1500});
    QImage device = Blank({100, 80});
    PartsOf parts{picture};
    QPainter painter(&device);
    EXPECT_TRUE(DrawSmoothInBands(painter, QRectF(-500, -400, 2000, 1500), picture.size(), parts.Render()));
    EXPECT_LE(parts.largest, 110 * 90);
}

TEST(PictureBands, ResamplesAsTheHalftoneOfTheWholePicture)
{
    const QImage picture = Noise({1001, 777});
    QImage expected;
    ASSERT_EQ(ResampleBitmap(&expected, &picture, 500, 388, kResampleHalftone), 0);
    PartsOf parts{picture};
    QImage banded;
    ASSERT_EQ(ResampleInBands(&banded, picture.size(), 500, 388, parts.Render()), 0);
    EXPECT_EQ(banded, expected);
}

TEST(PictureBands, APartThatCannotBeRenderedFailsTheResampling)
{
    // The pixels are never set, which does no harm: the destination starts as a copy of them, and
    // the later comparison asks just whether it was replaced.
    QImage kept(3, 3, QImage::Format_BGR888);
    QImage destination = kept;
    // A null image from the callback is how a part reports failure; the call must return -1 and
    // keep the earlier destination.
    EXPECT_EQ(ResampleInBands(&destination, {40, 40}, 20, 20, [](const QRect&) { return QImage(); }), -1);
    EXPECT_EQ(destination, kept);
    // Here the callback could deliver, so the zero width alone must cause the failure.
    EXPECT_EQ(ResampleInBands(&destination, {40, 40}, 0, 20, [](const QRect& part) { return Noise(part.size()); }),
              -1);
}

// ---- Averaged reduction: the whole picture scaled, band by band ----

struct AveragedCase
{
    std::string name;
    QSize picture;
    QRect target;
    Setup setup;
    // Mean levels per colour channel; the noise, every pixel its own
    // colour, is the worst case of rows averaged half a row off.
    double tolerance;
};

void PrintTo(const AveragedCase& c, std::ostream* os) { *os << c.name; }

class AveragedInBands : public testing::TestWithParam<AveragedCase> {};

TEST_P(AveragedInBands, IsTheWholePictureScaledWithinTheTolerance)
{
    const AveragedCase& c = GetParam();
    const QImage picture = Noise(c.picture);
    QImage whole = Blank(c.setup.device), banded = Blank(c.setup.device);
    {
        QPainter painter(&whole);
        Prepare(painter, c.setup);
        // The target counts in device pixels, so the reference drops the move. The clip was set
        // under the move and stays where it was. The banded call gets its painter with the move
        // still set and must land on the same pixels.
        painter.resetTransform();
        painter.drawImage(c.target.topLeft(),
                          picture.scaled(c.target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    PartsOf parts{picture};
    // The 1000 by 800 picture has 800,000 pixels, and no part may exceed 200,000, so reading all
    // of it takes at least four parts.
    constexpr int64_t kBand = 100000;
    {
        QPainter painter(&banded);
        Prepare(painter, c.setup);
        EXPECT_TRUE(DrawAveragedInBands(painter, c.target, c.picture, parts.Render(), kBand));
    }
    EXPECT_LE(MeanDifference(banded, whole), c.tolerance);
    EXPECT_GT(parts.parts, 1);
    EXPECT_LE(parts.largest, 2 * kBand);
}

// 1000 to 250 and 800 to 200 both divide by exactly 4, so each result pixel averages whole source
// pixels and no difference is allowed. 1001 to 250 is 4.004, which leaves fractions of rows at the
// band edges.
const AveragedCase kAveragedCases[] = {
    {"sides_that_divide_give_the_same_pixels", {1000, 800}, QRect(0, 0, 250, 200), {{250, 200}, {}, false}, 0.0},
    {"sides_that_do_not_divide", {1001, 803}, QRect(0, 0, 250, 200), {{250, 200}, {}, false}, 2.0},
    {"moved_and_clipped", {1003, 807}, QRect(9, 4, 300, 241), {{320, 260}, {5, 6}, true}, 2.0},
};

INSTANTIATE_TEST_SUITE_P(PictureBands, AveragedInBands, testing::ValuesIn(kAveragedCases),
                         [](const auto& info) { return info.param.name; });

// ---- Unscaled drawing ----

struct UnscaledCase
{
    std::string name;
    QPoint at;
    double scale;
    Setup setup;
};

void PrintTo(const UnscaledCase& c, std::ostream* os) { *os << c.name; }

class InBands : public testing::TestWithParam<UnscaledCase> {};

TEST_P(InBands, DrawsThePixelsOfTheWholePicture)
{
    const UnscaledCase& c = GetParam();
    const QImage picture = Noise({500, 420});
    QImage whole = Blank(c.setup.device), banded = Blank(c.setup.device);
    for (QImage* device : {&whole, &banded}) {
        QPainter painter(device);
        Prepare(painter, c.setup);
        // Scaling after Prepare leaves the clip at its unscaled place and affects just the picture
        // and its position: (10, 20) at 0.5 is drawn from (5, 10).
        painter.scale(c.scale, c.scale);
        PartsOf parts{picture};
        if (device == &whole)
            painter.drawImage(c.at, picture);
        else
            EXPECT_TRUE(DrawInBands(painter, c.at, picture.size(), parts.Render(), 30000));
    }
    // Pixels alone are compared, not the number of parts, since a scaled picture may be drawn in
    // one piece.
    EXPECT_EQ(banded, whole);
}

const UnscaledCase kUnscaledCases[] = {
    {"moved_and_clipped", {-40, 13}, 1.0, {{400, 380}, {6, 2}, true}},
    {"larger_than_the_device", {-100, -120}, 1.0, {{200, 150}, {}, false}},
    {"scaled_down_in_one_piece", {10, 20}, 0.5, {{300, 260}, {}, true}},
    {"scaled_up_in_one_piece", {-10, -20}, 3.0, {{300, 260}, {}, false}},
};

INSTANTIATE_TEST_SUITE_P(PictureBands, InBands, testing::ValuesIn(kUnscaledCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
