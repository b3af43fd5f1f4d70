#include "ResampleBitmap.h"

#include "numbers/Rounding.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct Rgb
{
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
};

// Read access to a 24-bit picture: bytes blue, green, red per pixel.
class SourcePixels
{
public:
    explicit SourcePixels(const QImage& image)
        : m_bits(image.constBits()), m_stride(image.bytesPerLine()), width(image.width()), height(image.height())
    {
    }
    Rgb At(int32_t x, int32_t y) const
    {
        const uchar* pixel = m_bits + y * m_stride + 3 * qsizetype(x);
        return Rgb{pixel[2], pixel[1], pixel[0]};
    }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }

private:
    const uchar* m_bits;
    qsizetype m_stride;

public:
    const int32_t width;
    const int32_t height;
};

// Truncates toward zero and keeps 0..255; not-a-number gives 0.
int32_t ClampChannel(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<int32_t>(value);
}

// The first tap of a window and the sample point its distances are taken
// from: on the last column (row) the window moves one pixel back, so that
// its second tap is the last pixel.
struct Window
{
    int32_t x0;
    int32_t y0;
    double x;
    double y;
};

Window FixWindow(double x, double y, const SourcePixels& source)
{
    const double lastX = source.width - 1;
    const double lastY = source.height - 1;
    Window window{static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)), std::min(x, lastX),
                  std::min(y, lastY)};
    if (x >= lastX)
        --window.x0;
    if (y >= lastY)
        --window.y0;
    return window;
}

Rgb Nearest(const SourcePixels& source, double x, double y)
{
    // The clamp only guards against a step sum that drifts past the last
    // pixel; RoundToInt already lands inside.
    return source.At(std::clamp(RoundToInt(x), 0, source.width - 1), std::clamp(RoundToInt(y), 0, source.height - 1));
}

Rgb Bilinear(const SourcePixels& source, double x, double y)
{
    const Window window = FixWindow(x, y, source);
    const auto tent = [](double d) { return d < 1.0 ? 1.0 - d : 0.0; };
    Rgb sum;
    for (int32_t ty = window.y0; ty <= window.y0 + 1; ++ty) {
        for (int32_t tx = window.x0; tx <= window.x0 + 1; ++tx) {
            // A one-pixel source puts its first tap outside; its weight is 0.
            if (!source.Contains(tx, ty))
                continue;
            const double weight = tent(std::fabs(tx - window.x)) * tent(std::fabs(ty - window.y));
            const Rgb c = source.At(tx, ty);
            sum.r += static_cast<int32_t>(c.r * weight);
            sum.g += static_cast<int32_t>(c.g * weight);
            sum.b += static_cast<int32_t>(c.b * weight);
        }
    }
    return sum;
}

// ---- Window kernels; t is the absolute distance along one axis ------------

double Sinc(double z)
{
    return z == 0.0 ? 1.0 : std::sin(z) / z;
}

double Lanczos3(double d)
{
    constexpr double pi = std::numbers::pi;
    return d < 3.0 ? Sinc(pi * d) * Sinc(pi * d / 3.0) : 0.0;
}

double BSpline(double t)
{
    if (t < 1.0)
        return (3.0 * t * t * t - 6.0 * t * t + 4.0) / 6.0;
    if (t < 2.0)
        return (2.0 - t) * (2.0 - t) * (2.0 - t) / 6.0;
    return 0.0;
}

double Blackman3(double t)
{
    constexpr double pi = std::numbers::pi;
    return t < 3.0 ? 0.42 + 0.5 * std::cos(pi * t / 3.0) + 0.08 * std::cos(2.0 * pi * t / 3.0) : 0.0;
}

double Hann2(double t)
{
    return t < 2.0 ? 0.5 * (1.0 + std::cos(std::numbers::pi * t / 2.0)) : 0.0;
}

double Hamming2(double t)
{
    return t < 2.0 ? 0.54 + 0.46 * std::cos(std::numbers::pi * t / 2.0) : 0.0;
}

double Mitchell(double t)
{
    if (t < 1.0)
        return (7.0 * t * t * t - 12.0 * t * t + 16.0 / 3.0) / 6.0;
    if (t < 2.0)
        return (-7.0 / 3.0 * t * t * t + 12.0 * t * t - 20.0 * t + 32.0 / 3.0) / 6.0;
    return 0.0;
}

// The taps of one destination column (or row): the first tap, whether the
// window lies well inside the source along this axis, and a value per tap
// (the kernel of a separable filter, the squared distance for a radial one).
// Every row samples the same x positions (x restarts at 0.0 and takes the
// same additions), so a column's values are the same in every row and are
// computed once.
struct AxisTaps
{
    int32_t first = 0;
    bool inside = false;
    double weights[6] = {};
};

double Squared(double t)
{
    return t * t;
}

// Lanczos weighs a tap by its distance from the sample point, so that its
// weight depends on both axes together. It is read from a table by the
// squared distance, in which the kernel is smooth (no square root to take):
// a cubic per step through the kernel at four points of the step. Its error
// is below 1e-13, so that a product that the exact kernel truncates one way
// is truncated the other way next to never, and a pixel differs from the
// kernel computed exactly by at most one level.
class Lanczos3Table
{
public:
    Lanczos3Table()
    {
        for (int32_t i = 0; i < kSteps; ++i) {
            double v[4];
            for (int32_t k = 0; k < 4; ++k)
                v[k] = Lanczos3(std::sqrt((i + k / 3.0) * kSpan / kSteps));
            // Newton's forward differences on the four points, u = 0..3,
            // turned into powers of u.
            const double d1 = v[1] - v[0];
            const double d2 = v[2] - 2.0 * v[1] + v[0];
            const double d3 = v[3] - 3.0 * v[2] + 3.0 * v[1] - v[0];
            m_steps[i] = {v[0], d1 - d2 / 2.0 + d3 / 3.0, d2 / 2.0 - d3 / 2.0, d3 / 6.0};
        }
    }
    // Without a branch: a square at or beyond the span (a tap outside the
    // radius, which a corner of the window often is) lands on the last
    // step, whose cubic is 0.
    double operator()(double squared) const
    {
        const double position = squared * (kSteps / kSpan);
        const int32_t i = std::min(static_cast<int32_t>(position), kSteps);
        const double u = 3.0 * (position - i);
        const std::array<double, 4>& c = m_steps[i];
        return c[0] + u * (c[1] + u * (c[2] + u * c[3]));
    }

private:
    static constexpr double kSpan = 9.0; // the radius 3, squared
    static constexpr int32_t kSteps = 4096;
    std::array<std::array<double, 4>, kSteps + 1> m_steps{};
};

// The weight of a tap from its column's and its row's values.
struct SeparableWeight
{
    double operator()(double column, double row) const { return column * row; }
};

class RadialLanczos3Weight
{
public:
    RadialLanczos3Weight()
    {
        static const Lanczos3Table shared;
        m_table = &shared;
    }
    double operator()(double column, double row) const { return (*m_table)(column + row); }

private:
    const Lanczos3Table* m_table;
};

template <double (*Kernel)(double), int32_t Radius>
std::vector<AxisTaps> PrepareAxis(int32_t count, double step, int32_t sourceSize)
{
    std::vector<AxisTaps> axis(count);
    double position = 0.0;
    for (AxisTaps& taps : axis) {
        const double last = sourceSize - 1;
        int32_t x0 = static_cast<int32_t>(std::floor(position));
        if (position >= last)
            --x0;
        const double sample = std::min(position, last);
        taps.first = x0 + 1 - Radius;
        taps.inside = sample > Radius - 1 && sample < sourceSize - Radius;
        for (int32_t i = 0; i < 2 * Radius; ++i)
            taps.weights[i] = Kernel(std::fabs(taps.first + i - sample));
        position += step;
    }
    return axis;
}

template <class Weight, int32_t Radius, bool Normalise>
Rgb ApplyTaps(const SourcePixels& source, const AxisTaps& column, const AxisTaps& row, const Weight& weightOf)
{
    const bool inside = column.inside && row.inside;
    Rgb sum;
    double weightSum = 0.0;
    for (int32_t j = 0; j < 2 * Radius; ++j) {
        const int32_t ty = row.first + j;
        for (int32_t i = 0; i < 2 * Radius; ++i) {
            const int32_t tx = column.first + i;
            if (!inside && !source.Contains(tx, ty))
                continue;
            const double weight = weightOf(column.weights[i], row.weights[j]);
            weightSum += weight;
            const Rgb c = source.At(tx, ty);
            sum.r += static_cast<int32_t>(c.r * weight);
            sum.g += static_cast<int32_t>(c.g * weight);
            sum.b += static_cast<int32_t>(c.b * weight);
        }
    }
    if constexpr (!Normalise)
        return Rgb{ClampChannel(sum.r), ClampChannel(sum.g), ClampChannel(sum.b)};
    return Rgb{ClampChannel(sum.r / weightSum), ClampChannel(sum.g / weightSum), ClampChannel(sum.b / weightSum)};
}

void WritePixel(uchar* out, const Rgb& c)
{
    out[0] = static_cast<uchar>(c.b);
    out[1] = static_cast<uchar>(c.g);
    out[2] = static_cast<uchar>(c.r);
}

// The steps from the first to the last sample; a one-pixel axis never
// advances, so its step is never needed.
double StepOf(int32_t sourceSize, int32_t size)
{
    return size > 1 ? double(sourceSize - 1) / double(size - 1) : 0.0;
}

// AxisValue gives each tap's value along one axis from its distance to the
// sample point; Weight makes a tap's weight of its column's and row's.
template <double (*AxisValue)(double), int32_t Radius, bool Normalise, class Weight = SeparableWeight>
void ResampleByAxes(QImage& destination, const SourcePixels& source)
{
    const int32_t width = destination.width();
    const int32_t height = destination.height();
    const std::vector<AxisTaps> columns =
        PrepareAxis<AxisValue, Radius>(width, StepOf(source.width, width), source.width);
    const std::vector<AxisTaps> rows =
        PrepareAxis<AxisValue, Radius>(height, StepOf(source.height, height), source.height);
    const Weight weightOf;
    for (int32_t y = 0; y < height; ++y) {
        uchar* out = destination.scanLine(y);
        for (int32_t x = 0; x < width; ++x, out += 3)
            WritePixel(out, ApplyTaps<Weight, Radius, Normalise>(source, columns[x], rows[y], weightOf));
    }
}

// Walks the destination from the top row, left to right, with the sample
// point advanced by repeated addition of the steps, as the results are
// compared byte for byte.
template <class Filter>
void Resample(QImage& destination, const SourcePixels& source, const Filter& filter)
{
    const int32_t width = destination.width();
    const int32_t height = destination.height();
    const double stepX = StepOf(source.width, width);
    const double stepY = StepOf(source.height, height);
    double x = 0.0;
    double y = 0.0;
    for (int32_t row = 0; row < height; ++row) {
        uchar* out = destination.scanLine(row);
        for (int32_t column = 0; column < width; ++column) {
            WritePixel(out, filter(source, x, y));
            out += 3;
            if (column == width - 1) {
                x = 0.0;
                y += stepY;
            } else {
                x += stepX;
            }
        }
    }
}

// One instantiation per filter, so that the pixel loop calls it directly.
template <Rgb (*FilterFunction)(const SourcePixels&, double, double)>
void ResampleWith(QImage& destination, const SourcePixels& source)
{
    Resample(destination, source,
             [](const SourcePixels& pixels, double x, double y) { return FilterFunction(pixels, x, y); });
}

bool Filter(QImage& destination, const QImage& source, int32_t method)
{
    const QImage bgr = source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    const SourcePixels pixels(bgr);
    switch (method) {
    case kResampleNearest: ResampleWith<Nearest>(destination, pixels); return true;
    case kResampleBilinear: ResampleWith<Bilinear>(destination, pixels); return true;
    case kResampleLanczos3:
        ResampleByAxes<Squared, 3, true, RadialLanczos3Weight>(destination, pixels);
        return true;
    case kResampleBSpline: ResampleByAxes<BSpline, 2, false>(destination, pixels); return true;
    case kResampleBlackman3: ResampleByAxes<Blackman3, 3, true>(destination, pixels); return true;
    case kResampleHann2: ResampleByAxes<Hann2, 2, true>(destination, pixels); return true;
    case kResampleHamming2: ResampleByAxes<Hamming2, 2, true>(destination, pixels); return true;
    case kResampleMitchell: ResampleByAxes<Mitchell, 2, true>(destination, pixels); return true;
    default: return false;
    }
}

bool Halftone(QImage& destination, const QImage& source, QPainter::CompositionMode mode)
{
    QPainter painter;
    if (!painter.begin(&destination))
        return false;
    painter.setCompositionMode(mode);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(destination.rect(), source);
    return painter.end();
}

// The picture format of a bit depth: 24 bits opaque, 32 bits with alpha,
// 8 bits grey; other depths have none.
QImage::Format FormatOfDepth(int depth)
{
    switch (depth) {
    case 24: return QImage::Format_BGR888;
    case 32: return QImage::Format_ARGB32;
    case 8: return QImage::Format_Grayscale8;
    default: return QImage::Format_Invalid;
    }
}

bool CanResample(const QImage* destination, const QImage* source, int32_t method)
{
    return destination && source && !source->isNull() && method >= kResampleHalftone && method <= kResampleMitchell;
}

// Sizes of no pixels are not too large: they fail as sizes that cannot be
// made.
bool WithinBound(int32_t width, int32_t height)
{
    return width <= 0 || height <= 0 || int64_t{width} * height <= kResampleMaxPixels;
}

} // namespace

int32_t ResampleBitmap(QImage* destination, const QImage* source, int32_t width, int32_t height, int32_t method)
{
    if (!CanResample(destination, source, method))
        return -1;
    if (!WithinBound(width, height))
        return kResampleTooLarge;
    QImage result(width, height, QImage::Format_BGR888);
    if (result.isNull())
        return -1;
    result.fill(Qt::white);
    const bool filtered = method != kResampleHalftone && source->depth() == 24;
    if (filtered ? !Filter(result, *source, method)
                 : !Halftone(result, *source, QPainter::CompositionMode_SourceOver))
        return -1;
    *destination = std::move(result);
    return 0;
}

int32_t ConvertTo24Bit(QImage* destination, const QImage* source)
{
    if (!destination || !source || source->isNull())
        return -1;
    QImage result = source->convertToFormat(QImage::Format_BGR888);
    if (result.isNull())
        return -2;
    *destination = std::move(result);
    return 0;
}

int32_t ResamplePicture(QImage* destination, const QImage* source, int32_t width, int32_t height, int32_t method)
{
    if (!CanResample(destination, source, method))
        return -1;
    if (!WithinBound(width, height))
        return kResampleTooLarge;
    if (method != kResampleHalftone) {
        // The filters read 24-bit pixels; the caller converts other depths.
        if (source->depth() != 24)
            return -1;
        return ResampleBitmap(destination, source, width, height, method);
    }
    const QImage::Format format = FormatOfDepth(source->depth());
    if (format == QImage::Format_Invalid)
        return -1;
    QImage result(width, height, format);
    if (result.isNull())
        return -1;
    result.fill(Qt::white);
    // A plain copy: a 32-bit picture keeps its alpha instead of being laid
    // over the white.
    if (!Halftone(result, *source, QPainter::CompositionMode_Source))
        return -1;
    *destination = std::move(result);
    return 0;
}

void FitSizeKeepAspect(int32_t& width, int32_t& height, int32_t referenceWidth, int32_t referenceHeight)
{
    const float fw = static_cast<float>(width) / static_cast<float>(referenceWidth);
    const float fh = static_cast<float>(height) / static_cast<float>(referenceHeight);
    if (fw < fh)
        height = static_cast<int32_t>(static_cast<float>(referenceHeight) * fw);
    else
        width = static_cast<int32_t>(static_cast<float>(referenceWidth) * fh);
}
