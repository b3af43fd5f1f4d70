/*
 * Edits how an area is laid and previews the result. The canvas holds a working copy of the area:
 * the handlers write a choice there, then call Relay to lay it again and redraw, while m_area
 * keeps the values that OnRestore returns to. Members hold what the controls show, and PutMembers
 * writes them back after a change made in code. The tile list follows the working copy's laying
 * type and pattern, and m_filling keeps its refilling from being taken for user input.
 * ReadControls finally checks the number fields together.
 */
#include "CDAreaPropsPave.h"

#include "CDAreaProps.h"
#include "CColorStatic.h"
#include "CPaveCanvas.h"
#include "DialogLayout.h"
#include "ViewDrawingObjects.h"

#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "laying/LayingLattice.h"
#include "numbers/NumberText.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "strings/ResStrings.h"
#include "tile/CAreaTile.h"
#include "ui/UiServices.h"
#include "AreaPropsStringIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>
#include <utility>

using platform::ControlName;

namespace {

// This is both the top of the slider and the zoom the canvas starts with, so the two agree when
// the page opens.
constexpr int kZoomSteps = 10;
// How many letters of a pattern's name or a stack entry the combos show; the
// rest is in their tool tips.
constexpr int kShownNameLetters = 20;

} // namespace

// The members are loaded before BuildControls, which paints the swatch from m_gapColour. The
// canvas must have its area before PutMembers and FillTileList, since both read the working copy.
CDAreaPropsPave::CDAreaPropsPave(CDAreaProps& owner)
    : QWidget(&owner), m_owner(owner), m_area(owner.Area())
{
    setObjectName(QStringLiteral("CDAreaPropsPave"));
    m_angle = m_area.paveAngle;
    m_gapColour = m_area.gapColor;
    m_gap = m_area.gap;
    m_dx = m_area.dx;
    m_dy = m_area.dy;
    // The area stores its origin in view coordinates, but the fields and m_originX and m_originY
    // use the user's. ShownOrigin converts one way, MakeViewPoint the other.
    const QPoint origin = ShownOrigin(m_area.paveRefX, m_area.paveRefY);
    m_originX = origin.x();
    m_originY = origin.y();
    m_layingType = m_area.paveType;
    m_offsetKind = m_area.offsetType;
    BuildControls();

    FillPatterns();
    // A pattern brings its own arrangement and gap, so the offset radios and the gap field are
    // off. Otherwise a cornerShift of -1 rules out dx and 1 rules out dy; with 0 both stay
    // available.
    const bool pattern = m_layingType == CTileArea::kPattern;
    m_offsetGroup->button(0)->setEnabled(!pattern);
    m_offsetGroup->button(1)->setEnabled(!pattern && m_area.cornerShift != -1);
    m_offsetGroup->button(2)->setEnabled(!pattern && m_area.cornerShift != 1);
    m_patterns->setEnabled(pattern);
    platform::EnableControl(*this, kGap, !pattern);
    EnableOffsetEdits();
    m_selectedPattern = m_area.patternID;
    FillStack();

    // The layout has not run yet, so the canvas gets its minimum of 240 × 180 before it receives
    // the area and a zoom.
    m_canvas->resize(m_canvas->minimumSize());
    const bool zoomable = m_canvas->SetArea(&m_area, m_owner.Document(), m_owner.Document());
    m_zoom->setEnabled(zoomable);
    m_canvas->SetZoom(kZoomSteps);
    if (CTileArea* copy = WorkingCopy()) {
        copy->coefWork = m_area.coefWork;
        copy->askInvalidDecors = false;
    }
    PutMembers();
    FillTileList();
}

// The canvas is a child widget that the QWidget base deletes after this body, so the pointer is
// still valid here.
CDAreaPropsPave::~CDAreaPropsPave() { m_canvas->FreeAreas(); }

QString CDAreaPropsPave::Caption() const
{
    const QString text = platform::LoadStr(1084);
    return text.isEmpty() ? QStringLiteral("Pokládka") : text;
}

// Creates the controls and connects them at the end. It leaves them mostly empty: the constructor
// fills them afterwards.
void CDAreaPropsPave::BuildControls()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    auto* type = new QGroupBox(QStringLiteral("Typ pokládky"), this);
    auto* typeGrid = new QGridLayout(type);
    // The group numbers its buttons from 0 in this order, and that number is stored as the area's
    // paveType. Reordering the entries would change which laying type a click selects.
    m_typeGroup = MakeRadioGroup(type, {{kNone, QStringLiteral("není")},
                                        {kOneTile, QStringLiteral("jednoduchá")},
                                        {kTwoTiles, QStringLiteral("šachovnice")},
                                        {kPatternRadio, QStringLiteral("vzor:")}});
    for (int i = 0; i < 4; ++i)
        typeGrid->addWidget(m_typeGroup->button(i), i, 0);
    m_patterns = MakeBoundedCombo(type, kPatternCombo, kShownNameLetters);
    typeGrid->addWidget(m_patterns, 3, 1);
    // Here too the position is the stored value: 0 classic, 1 dx, 2 dy, written to offsetType.
    m_offsetGroup = MakeRadioGroup(type, {{kClassic, QStringLiteral("klasicky")},
                                          {kDxRadio, QStringLiteral("dx:")},
                                          {kDyRadio, QStringLiteral("dy:")}});
    // The offset radios take rows 4 to 6, which puts dx and dy beside their fields in rows 5 and
    // 6.
    for (int i = 0; i < 3; ++i)
        typeGrid->addWidget(m_offsetGroup->button(i), 4 + i, 0);
    typeGrid->addWidget(MakeField(type, kDx), 5, 1);
    typeGrid->addWidget(MakeField(type, kDy), 6, 1);
    typeGrid->addWidget(new QLabel(QStringLiteral("Úhel [°]:"), type), 7, 0);
    typeGrid->addWidget(MakeField(type, kAngle), 7, 1);
    left->addWidget(type);

    auto* gap = new QGroupBox(QStringLiteral("Spára"), this);
    auto* gapGrid = new QGridLayout(gap);
    gapGrid->addWidget(new QLabel(QStringLiteral("šířka:"), gap), 0, 0);
    gapGrid->addWidget(MakeField(gap, kGap), 0, 1);
    gapGrid->addWidget(new QLabel(QStringLiteral("[mm]"), gap), 0, 2);
    gapGrid->addWidget(MakeButton(gap, kColour, QStringLiteral("Barva...")), 1, 0);
    m_swatch = MakeSwatch(gap, kSwatch, m_gapColour);
    gapGrid->addWidget(m_swatch, 1, 1);
    left->addWidget(gap);

    auto* origin = new QGroupBox(QStringLiteral("Počátek [mm]"), this);
    auto* originGrid = new QGridLayout(origin);
    originGrid->addWidget(new QLabel(QStringLiteral("x:"), origin), 0, 0);
    originGrid->addWidget(MakeField(origin, kOriginX), 0, 1);
    originGrid->addWidget(new QLabel(QStringLiteral("y:"), origin), 0, 2);
    originGrid->addWidget(MakeField(origin, kOriginY), 0, 3);
    originGrid->addWidget(MakeButton(origin, kRestore, QStringLiteral("Obnovit")), 0, 4);
    originGrid->addWidget(new QLabel(QStringLiteral("Ze zás. souřadnic:"), origin), 1, 0, 1, 2);
    m_stack = MakeBoundedCombo(origin, kStack, kShownNameLetters);
    originGrid->addWidget(m_stack, 1, 2, 1, 3);
    originGrid->addWidget(new QLabel(QStringLiteral("Roh dlaždice pro počátek:"), origin), 2, 0, 1, 2);
    m_corner = Named(new QComboBox(origin), kTileCorner);
    m_corner->addItem(platform::LoadStr(kStrTopLeft));
    m_corner->addItem(platform::LoadStr(kStrBottomLeft));
    originGrid->addWidget(m_corner, 2, 2, 1, 3);
    left->addWidget(origin);

    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    auto* preview = new QHBoxLayout;
    m_canvas = Named(new CPaveCanvas(this), kCanvas);
    m_canvas->setMinimumSize(240, 180);
    preview->addWidget(m_canvas, 1);
    auto* zoomColumn = new QVBoxLayout;
    zoomColumn->addWidget(new QLabel(QStringLiteral("+"), this));
    m_zoom = Named(new QSlider(Qt::Vertical, this), kZoom);
    m_zoom->setRange(0, kZoomSteps);
    m_zoom->setValue(kZoomSteps);
    m_zoom->setTickPosition(QSlider::TicksBothSides);
    zoomColumn->addWidget(m_zoom, 1);
    zoomColumn->addWidget(new QLabel(QStringLiteral("-"), this));
    preview->addLayout(zoomColumn);
    right->addLayout(preview, 1);
    right->addWidget(Named(new QCheckBox(QStringLiteral("Natočení 90° čtverec / 180° obdélník"), this), kExtraTurn));
    right->addWidget(Named(new QCheckBox(QStringLiteral("Náhodné natočení dlaždic"), this), kRandomRotation));
    auto* tiles = new QGroupBox(QStringLiteral("Základní dlaždice"), this);
    auto* tilesLayout = new QVBoxLayout(tiles);
    m_tiles = Named(new QTreeWidget(tiles), kTiles);
    m_tiles->setRootIsDecorated(false);
    m_tiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tiles->setHeaderLabels({platform::LoadStr(1093), platform::LoadStr(1016), platform::LoadStr(1014),
                              platform::LoadStr(1013)});
    m_tiles->header()->setSectionsClickable(false);
    tilesLayout->addWidget(m_tiles);
    right->addWidget(tiles);

    // idClicked follows a click but not setChecked, so PutMembers can set a radio without starting
    // a new laying. A pattern needs its combo and tile flags handled, hence its own handler.
    connect(m_typeGroup, &QButtonGroup::idClicked, this, [this](int type) {
        if (type == CTileArea::kPattern)
            OnPatternRadio();
        else
            OnLayingType(type);
    });
    connect(m_patterns, &QComboBox::activated, this, [this] { OnPatternChosen(); });
    connect(m_offsetGroup, &QButtonGroup::idClicked, this, &CDAreaPropsPave::OnOffsetKind);
    // textEdited is sent for typing and not for setText, so numbers put by PutMembers do not come
    // back as edits.
    const auto edited = [this](int id, auto&& slot) {
        connect(findChild<QLineEdit*>(ControlName(id)), &QLineEdit::textEdited, this, slot);
    };
    // Offsets may be negative, so a lone sign is left to wait for its digits.
    const NumberField offset{true, true, -kMaxOffset, kMaxOffset};
    // The setter may use WorkingCopy() without a check, because OnNumberEdited returns before
    // calling it when there is none.
    edited(kDx, [this, offset] { OnNumberEdited(kDx, offset, [this](double v) { m_dx = WorkingCopy()->dx = int32_t(v); }); });
    edited(kDy, [this, offset] { OnNumberEdited(kDy, offset, [this](double v) { m_dy = WorkingCopy()->dy = int32_t(v); }); });
    edited(kAngle, [this] {
        OnNumberEdited(kAngle, {false, false, 0.0, kMaxAngle},
                       [this](double v) { m_angle = WorkingCopy()->paveAngle = float(v); });
    });
    edited(kGap, [this] {
        OnNumberEdited(kGap, {true, false, 0.0, kMaxGap}, [this](double v) { m_gap = WorkingCopy()->gap = int32_t(v); });
    });
    // These limits are those of int32_t, so a number that parses cannot fail the range check.
    const NumberField coordinate{true, false, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    edited(kOriginX, [this, coordinate] {
        OnNumberEdited(kOriginX, coordinate, [this](double v) {
            m_originX = int32_t(v);
            // The copy needs the origin in view coordinates, so the point is converted from both
            // members and its x taken.
            WorkingCopy()->paveRefX = m_owner.Document().MakeViewPoint(m_originX, m_originY).x();
        });
    });
    edited(kOriginY, [this, coordinate] {
        OnNumberEdited(kOriginY, coordinate, [this](double v) {
            m_originY = int32_t(v);
            WorkingCopy()->paveRefY = m_owner.Document().MakeViewPoint(m_originX, m_originY).y();
        });
    });
    connect(findChild<QPushButton*>(ControlName(kColour)), &QPushButton::clicked, this, &CDAreaPropsPave::OnColour);
    connect(findChild<QPushButton*>(ControlName(kRestore)), &QPushButton::clicked, this, &CDAreaPropsPave::OnRestore);
    connect(m_stack, &QComboBox::activated, this, &CDAreaPropsPave::OnStackChosen);
    connect(m_corner, &QComboBox::activated, this, [this](int index) {
        WorkingCopy()->paveRefTileVertex = index;
        Relay();
    });
    connect(findChild<QCheckBox*>(ControlName(kExtraTurn)), &QCheckBox::clicked, this, [this](bool on) {
        WorkingCopy()->turnTile = on;
        Relay();
    });
    connect(findChild<QCheckBox*>(ControlName(kRandomRotation)), &QCheckBox::clicked, this,
            &CDAreaPropsPave::OnRandomRotation);
    // itemChanged also reports changes made by code, unlike the clicked signals above;
    // OnTileChecked uses m_filling to ignore them.
    connect(m_tiles, &QTreeWidget::itemChanged, this, [this] { OnTileChecked(); });
    connect(m_tiles, &QTreeWidget::itemDoubleClicked, this, [this] { OnTileDoubleClicked(); });
    connect(m_zoom, &QSlider::valueChanged, this, [this](int position) { m_canvas->SetZoom(position); });
}

// Null until the canvas exists and holds a copy, so handlers test it first.
CTileArea* CDAreaPropsPave::WorkingCopy() const { return m_canvas ? m_canvas->WorkingCopy() : nullptr; }

QPoint CDAreaPropsPave::ShownOrigin(int32_t x, int32_t y) const { return m_owner.Document().MakeDocPoint(x, y); }

void CDAreaPropsPave::FillPatterns()
{
    const CPatternList& patterns = std::as_const(m_owner.Document()).Project().patterns;
    const std::vector<QImage>& thumbnails = patterns.LargeImages();
    int selected = -1;
    for (int32_t i = 0; i < patterns.GetCount(); ++i) {
        const CPattern* pattern = patterns.GetAt(i);
        // Thumbnails are matched by position; a pattern beyond the end of that list gets an empty
        // icon.
        const QImage thumbnail = size_t(i) < thumbnails.size() ? thumbnails[size_t(i)] : QImage();
        // The id travels as item data, so a choice is read back by id and not by its position in
        // the combo.
        m_patterns->addItem(QIcon(QPixmap::fromImage(thumbnail)), pattern->name, pattern->id);
        if (pattern->id == m_area.patternID)
            selected = i;
    }
    // An area without a pattern still gets the first one preselected, so the pattern radio has
    // something to lay at once. A pattern area whose id is not in the list keeps -1, no selection.
    if (m_area.paveType != CTileArea::kPattern)
        selected = patterns.GetCount() > 0 ? 0 : -1;
    m_patterns->setCurrentIndex(selected);
}

void CDAreaPropsPave::FillStack()
{
    for (const CCoords& entry : m_owner.Document().CoordsStack(false)) {
        // An entry at 1200, -300 with the note A reads "1200,-300 [A]".
        QString item = QString::asprintf("%i,%i", entry.x, entry.y);
        if (!entry.GetNote().isEmpty())
            item += QStringLiteral(" [") + entry.GetNote() + QLatin1Char(']');
        m_stack->addItem(item);
        // m_stackPoints grows in step with the combo, so an item's index also finds its point in
        // OnStackChosen.
        m_stackPoints.emplace_back(entry.x, entry.y);
    }
    // QComboBox selects the first item added to an empty list; this clears it, as the origin does
    // not come from the stack yet.
    m_stack->setCurrentIndex(-1);
}

void CDAreaPropsPave::PutMembers()
{
    m_filling = true;
    // Group buttons exist for 0 to 3 only, and button() returns null for any other id. Clamping
    // makes a stored 7 check button 3 instead of dereferencing null.
    m_typeGroup->button(std::clamp(m_layingType, 0, 3))->setChecked(true);
    m_offsetGroup->button(std::clamp(m_offsetKind, 0, 2))->setChecked(true);
    platform::PutWhole(*this, kDx, m_dx);
    platform::PutWhole(*this, kDy, m_dy);
    platform::PutReal(*this, kAngle, m_angle);
    platform::PutWhole(*this, kGap, m_gap);
    platform::PutWhole(*this, kOriginX, m_originX);
    platform::PutWhole(*this, kOriginY, m_originY);
    const CTileArea* copy = WorkingCopy();
    // The corner and the two turning switches have no members here, so they come from the working
    // copy, or from the area when there is no copy.
    const CTileArea& shown = copy ? *copy : m_area;
    {
        const QSignalBlocker blocker(m_corner);
        m_corner->setCurrentIndex(std::clamp(shown.paveRefTileVertex, 0, 1));
    }
    platform::PutCheck(*this, kExtraTurn, shown.turnTile);
    platform::PutCheck(*this, kRandomRotation, shown.rndRot);
    m_filling = false;
}

void CDAreaPropsPave::Relay(bool erase)
{
    if (!WorkingCopy())
        return;
    m_canvas->Relay();
    // repaint() draws before returning, while update() queues the drawing and lets Qt merge
    // several requests.
    if (erase)
        m_canvas->repaint();
    else
        m_canvas->update();
}

// Runs at each keystroke in a number field. The text passes the empty, sign, parse and range
// checks in turn, and only then does apply set the member and the working copy. A refused text
// leaves both at their last accepted value.
void CDAreaPropsPave::OnNumberEdited(int controlId, const NumberField& field,
                                     const std::function<void(double)>& apply)
{
    auto* edit = findChild<QLineEdit*>(ControlName(controlId));
    const QString text = edit->text().trimmed();
    // An emptied field is taken as typing in progress, not as an error.
    if (text.isEmpty() || !WorkingCopy())
        return;
    if (field.signWaits && (text == u"-" || text == u"+"))
        return;
    // The message box takes the focus, so it is given back with the text selected, and the next
    // key replaces the refused number.
    const auto refuse = [&](uint32_t stringId, const QString& message) {
        m_owner.Services().messageBox(stringId, message, platform::MessageIcon::Exclamation);
        edit->setFocus();
        edit->selectAll();
    };
    const bool whole = field.whole;
    std::optional<double> value;
    if (whole) {
        if (const std::optional<int32_t> number = platform::ParseInt(text))
            value = *number;
    } else {
        QString plain = text;
        // A decimal comma is accepted: "12,5" is read as 12.5.
        plain.replace(u',', u'.');
        value = platform::ParseDouble(plain);
    }
    if (!value) {
        const uint32_t stringId = whole ? platform::kMsgNotWhole : platform::kMsgNotReal;
        return refuse(stringId, platform::LoadStr(stringId));
    }
    // A value out of its range stays out of the working copy: the laying
    // would take it as typed.
    if (*value < field.min || *value > field.max) {
        // An empty format is passed on as it is, since arg() needs a place marker to fill. Ten
        // significant digits let 'g' print 2147483647 in full and not with an exponent.
        const QString format = platform::LoadStr(platform::kMsgOutOfRange);
        return refuse(platform::kMsgOutOfRange, format.isEmpty() ? format
                                                                 : format.arg(QString::number(field.min, 'g', 10),
                                                                              QString::number(field.max, 'g', 10)));
    }
    apply(*value);
    // A moved origin is redrawn at once; the other numbers wait for the next paint event.
    Relay(controlId == kOriginX || controlId == kOriginY);
}

void CDAreaPropsPave::EnableOffsetEdits()
{
    platform::EnableControl(*this, kDx, m_offsetKind == 1);
    platform::EnableControl(*this, kDy, m_offsetKind == 2);
}

// Adapts the offset choices to the tiles' corner direction. With touchRadios false the dx and dy
// radios and the current kind stay untouched, and only the classic radio and the edit fields are
// brought up to date.
void CDAreaPropsPave::EnableOffsets(int32_t cornerDirection, bool touchRadios)
{
    if (touchRadios) {
        // A kind the new direction forbids falls back to classic in the member and the copy. With
        // kind 2 and direction 1, dy is disabled and both become 0; OnLayingType later calls
        // PutMembers, which checks the matching radio.
        if ((m_offsetKind == 1 && cornerDirection == -1) || (m_offsetKind == 2 && cornerDirection == 1)) {
            m_offsetKind = 0;
            if (CTileArea* copy = WorkingCopy())
                copy->offsetType = 0;
        }
        m_offsetGroup->button(1)->setEnabled(cornerDirection != -1);
        m_offsetGroup->button(2)->setEnabled(cornerDirection != 1);
    }
    m_offsetGroup->button(0)->setEnabled(true);
    EnableOffsetEdits();
}

void CDAreaPropsPave::OnLayingType(int type)
{
    CTileArea* copy = WorkingCopy();
    if (!copy)
        return;
    // Any real laying needs a primary tile. m_layingType has not changed yet, so PutMembers moves
    // the radio back to the previous type.
    if (type != CTileArea::kNotLaid && !m_area.primaryTile) {
        m_owner.Services().messageBox(kStrNoPrimaryTile, platform::MessageIcon::Information);
        PutMembers();
        return;
    }
    m_patterns->setEnabled(false);
    platform::EnableControl(*this, kGap, true);
    if (type == CTileArea::kNotLaid) {
        if (copy->rndRot)
            copy->patternTileRndRot.clear();
    } else {
        // The extra turn is a quarter for a square tile and a half for a rectangular one, and it
        // adds to each tile's own rotation. A square tile with tileRotation 45 and the switch on
        // is judged at 135.
        const float turn = !copy->turnTile ? 0.0f : m_area.primaryTile->square ? 90.0f : 180.0f;
        const CAreaTile& primary = *m_area.primaryTile;
        const bool pair = type == CTileArea::kTwoTiles;
        // A chessboard without a secondary tile has no pair to judge, so touch is false and the
        // direction worked out below from the primary tile alone is not applied.
        const bool touch = !pair || m_area.secondaryTile;
        const int32_t direction =
            pair && m_area.secondaryTile
                ? CornerShiftPair(primary, turn + primary.tileRotation, *m_area.secondaryTile,
                                  turn + m_area.secondaryTile->tileRotation)
                : CornerShiftSingle(primary.lRev, primary.rRev, turn + primary.tileRotation, primary.cornerCode);
        EnableOffsets(direction, touch);
    }
    m_layingType = type;
    copy->paveType = type;
    // isTiled has to follow paveType; OnPatternRadio sets the same two together.
    copy->isTiled = type != CTileArea::kNotLaid;
    // The tile list reads the copy's new paveType, and PutMembers comes last to show an offset
    // kind that EnableOffsets may have reset.
    Relay();
    FillTileList();
    PutMembers();
}

const CPattern* CDAreaPropsPave::SelectedPattern() const
{
    const CPatternList& patterns = std::as_const(m_owner.Document()).Project().patterns;
    // A negative id means no pattern is chosen. FindById may also find nothing, so callers check
    // for null.
    return m_selectedPattern < 0 ? nullptr : patterns.FindById(m_selectedPattern);
}

// Starts the random turning flags afresh for the selected pattern. Callers must have a working
// copy and must set m_selectedPattern first, since the number of flags comes from it. With random
// turning off or no pattern found, nothing changes.
void CDAreaPropsPave::NewPatternFlags()
{
    CTileArea* copy = WorkingCopy();
    const CPattern* pattern = SelectedPattern();
    if (!copy->rndRot || !pattern)
        return;
    // One zero flag per tile area of the pattern: five areas give five zeros, so no tile is marked
    // until the user checks it.
    copy->patternTileRndRot.assign(size_t(pattern->areas.GetCount()), 0);
    copy->patternTileCounts.clear();
}

void CDAreaPropsPave::OnPatternRadio()
{
    CTileArea* copy = WorkingCopy();
    if (!copy)
        return;
    m_patterns->setEnabled(true);
    m_patterns->setFocus();
    platform::EnableControl(*this, kGap, false);
    m_selectedPattern = m_patterns->currentIndex() < 0 ? -1 : m_patterns->currentData().toInt();
    // Clicking the radio again with the same pattern skips this block, which keeps the user's
    // turning flags and avoids a new laying.
    if (copy->paveType != CTileArea::kPattern || copy->patternID != m_selectedPattern) {
        // Taken before Relay, which may give the canvas its first picture. Only in that case is
        // the view fitted and the zoom slider enabled; otherwise the user's zoom stays.
        const bool hadExtent = !m_canvas->PictureSize().isEmpty();
        NewPatternFlags();
        m_layingType = CTileArea::kPattern;
        copy->paveType = CTileArea::kPattern;
        copy->isTiled = true;
        copy->patternID = m_selectedPattern;
        Relay();
        if (!hadExtent) {
            m_canvas->FitToArea();
            m_zoom->setEnabled(true);
        }
    }
    m_layingType = CTileArea::kPattern;
    FillTileList();
}

void CDAreaPropsPave::OnPatternChosen()
{
    CTileArea* copy = WorkingCopy();
    if (!copy)
        return;
    m_selectedPattern = m_patterns->currentIndex() < 0 ? -1 : m_patterns->currentData().toInt();
    // Choosing the current pattern again must not reach NewPatternFlags, which would wipe the
    // checked tiles.
    if (m_selectedPattern == copy->patternID)
        return;
    NewPatternFlags();
    copy->patternID = m_selectedPattern;
    Relay();
    FillTileList();
}

void CDAreaPropsPave::OnOffsetKind(int kind)
{
    CTileArea* copy = WorkingCopy();
    if (!copy)
        return;
    m_offsetKind = kind;
    // The field must be enabled before it is given the focus, because Qt gives none to a disabled
    // widget.
    EnableOffsetEdits();
    if (kind != 0) {
        auto* edit = findChild<QLineEdit*>(ControlName(kind == 1 ? kDx : kDy));
        edit->setFocus();
        edit->selectAll();
    }
    copy->offsetType = kind;
    Relay();
}

void CDAreaPropsPave::OnColour()
{
    // The chosen colour lands in m_gapColour, and whatever it holds afterwards goes to the copy.
    ChooseColourInto(m_owner.Services(), m_gapColour, *m_swatch);
    if (CTileArea* copy = WorkingCopy())
        copy->gapColor = m_gapColour;
    Relay();
}

void CDAreaPropsPave::OnRestore()
{
    CTileArea* copy = WorkingCopy();
    if (!copy)
        return;
    const QPoint origin = ShownOrigin(m_area.paveRefX, m_area.paveRefY);
    m_originX = origin.x();
    m_originY = origin.y();
    // The origin no longer matches a stack entry, so none stays selected.
    m_stack->setCurrentIndex(-1);
    // The stored view coordinates are copied directly, without a trip through the user's
    // coordinates and back.
    copy->paveRefX = m_area.paveRefX;
    copy->paveRefY = m_area.paveRefY;
    Relay();
    PutMembers();
}

void CDAreaPropsPave::OnStackChosen(int index)
{
    CTileArea* copy = WorkingCopy();
    // The index must also lie within m_stackPoints, which is read just below.
    if (!copy || index < 0 || size_t(index) >= m_stackPoints.size())
        return;
    m_originX = m_stackPoints[size_t(index)].x();
    m_originY = m_stackPoints[size_t(index)].y();
    const QPoint model = m_owner.Document().MakeViewPoint(m_originX, m_originY);
    copy->paveRefX = model.x();
    copy->paveRefY = model.y();
    Relay();
    PutMembers();
}

void CDAreaPropsPave::OnRandomRotation()
{
    CTileArea* copy = WorkingCopy();
    if (!copy)
        return;
    // rndRot is set first because NewPatternFlags returns early while it is off. Outside a pattern
    // the per-area flags are dropped; the primary and secondary flags keep their values.
    copy->rndRot = findChild<QCheckBox*>(ControlName(kRandomRotation))->isChecked();
    if (!copy->rndRot || m_layingType != CTileArea::kPattern)
        copy->patternTileRndRot.clear();
    else
        NewPatternFlags();
    Relay();
    FillTileList();
}

// Finds the tile behind a list row for the laying type in the working copy. Row -1, which
// indexOfTopLevelItem gives when no item is current, and rows past the tiles yield null.
const CAreaTile* CDAreaPropsPave::TileOfRow(int row) const
{
    const CTileArea* copy = WorkingCopy();
    if (!copy || row < 0)
        return nullptr;
    switch (copy->paveType) {
    case CTileArea::kOneTile:
        return row == 0 ? m_area.primaryTile.get() : nullptr;
    case CTileArea::kTwoTiles:
        return row == 0 ? m_area.primaryTile.get() : row == 1 ? m_area.secondaryTile.get() : nullptr;
    case CTileArea::kPattern: {
        const CPattern* pattern = SelectedPattern();
        const CPatternArea* tile = pattern ? pattern->areas.GetAreaAt(row) : nullptr;
        return tile ? tile->tile.get() : nullptr;
    }
    default:
        return nullptr;
    }
}

int CDAreaPropsPave::TileRows() const { return m_tiles->topLevelItemCount(); }

// Rebuilds the rows from the working copy. A pattern area without a tile still gets a blank row,
// so that a row number stays equal to its area's index, which OnTileChecked relies on.
void CDAreaPropsPave::FillTileList()
{
    const CTileArea* copy = WorkingCopy();
    m_filling = true;
    m_tiles->clear();
    std::vector<std::pair<const CAreaTile*, bool>> rows;
    if (copy) {
        switch (copy->paveType) {
        case CTileArea::kOneTile:
            if (copy->primaryTile)
                rows.emplace_back(copy->primaryTile.get(), copy->primTileRndRot);
            break;
        case CTileArea::kTwoTiles:
            if (copy->primaryTile)
                rows.emplace_back(copy->primaryTile.get(), copy->primTileRndRot);
            if (copy->secondaryTile)
                rows.emplace_back(copy->secondaryTile.get(), copy->secTileRndRot);
            break;
        case CTileArea::kPattern:
            if (const CPattern* pattern =
                    std::as_const(m_owner.Document()).Project().patterns.FindById(copy->patternID)) {
                for (int32_t i = 0; i < pattern->areas.GetCount(); ++i) {
                    // Flags may be fewer than the pattern's areas, for example when they were
                    // cleared; a missing one counts as unchecked.
                    const bool flag = size_t(i) < copy->patternTileRndRot.size() && copy->patternTileRndRot[size_t(i)];
                    rows.emplace_back(pattern->areas.GetAreaAt(i)->tile.get(), flag);
                }
            }
            break;
        default:
            break;
        }
    }
    const bool checks = copy && copy->rndRot;
    for (const auto& [tile, flag] : rows) {
        const CTileDatabase* database = tile ? m_owner.Document().TileDatabases().Database(tile->databaseNumber) : nullptr;
        auto* item = new QTreeWidgetItem(
            {tile ? tile->title : QString(), database ? database->fileName : QString(), tile ? tile->family : QString(),
             tile ? tile->serie : QString()});
        // An item without a check state shows no check box, so boxes appear only while random
        // turning is on.
        if (checks)
            item->setCheckState(0, flag ? Qt::Checked : Qt::Unchecked);
        m_tiles->addTopLevelItem(item);
    }
    m_filling = false;
}

void CDAreaPropsPave::OnTileChecked()
{
    CTileArea* copy = WorkingCopy();
    if (m_filling || !copy || !copy->rndRot)
        return;
    // The signal's item is not passed on, so the rows are read again and the flags rewritten from
    // them.
    const auto checked = [this](int row) {
        const QTreeWidgetItem* item = m_tiles->topLevelItem(row);
        return item && item->checkState(0) == Qt::Checked;
    };
    switch (copy->paveType) {
    case CTileArea::kOneTile:
        copy->primTileRndRot = checked(0);
        break;
    case CTileArea::kTwoTiles:
        copy->primTileRndRot = checked(0);
        // A chessboard lacking a tile has fewer than two rows, and the secondary flag then keeps
        // its value.
        if (TileRows() == 2)
            copy->secTileRndRot = checked(1);
        break;
    case CTileArea::kPattern:
        // Both bounds matter: rows and flags are filled separately and may differ in number.
        for (int row = 0; row < TileRows() && size_t(row) < copy->patternTileRndRot.size(); ++row)
            copy->patternTileRndRot[size_t(row)] = checked(row) ? 1 : 0;
        break;
    default:
        break;
    }
    Relay();
}

void CDAreaPropsPave::OnTileDoubleClicked()
{
    const CAreaTile* tile = TileOfRow(m_tiles->indexOfTopLevelItem(m_tiles->currentItem()));
    if (!tile)
        return;
    m_owner.AskTileTrim(*tile, this);
}

// Collects the numbers in locals and copies them to the members only when the reader accepts them
// all, so a refused field leaves the old set intact. The working copy is not written here; the
// edit handlers do that.
bool CDAreaPropsPave::ReadControls()
{
    platform::FieldReader reader(*this, m_owner.Services());
    int32_t dx = m_dx, dy = m_dy, gap = m_gap, x = m_originX, y = m_originY;
    float angle = m_angle;
    reader.Whole(kDx, dx, -kMaxOffset, kMaxOffset);
    reader.Whole(kDy, dy, -kMaxOffset, kMaxOffset);
    reader.Real(kAngle, angle, 0.0, kMaxAngle);
    reader.Whole(kGap, gap, 0, kMaxGap);
    // Coordinates pass no limits, unlike the offsets, angle and gap above.
    reader.Whole(kOriginX, x);
    reader.Whole(kOriginY, y);
    if (!reader.ok())
        return false;
    m_dx = dx;
    m_dy = dy;
    m_gap = gap;
    m_angle = angle;
    m_originX = x;
    m_originY = y;
    return true;
}
