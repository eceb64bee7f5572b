/*
 * Gives the entity cards their common ground: the current record with its parsed attributes,
 * builders for styled rows and controls, readers for loosely typed JSON, and the route by which a
 * control sends a service call. Initialize stores the context and the entity before BuildContent
 * runs; UpdateEntity later replaces the entity and calls RefreshContent. The bound sliders and
 * combos and the attribute toggles stay silent while an UpdatingScope is alive, which keeps values
 * written from the server from being sent back to it.
 */
#include "EntityCardBase.h"

#include "AppTheme.h"
#include "CardActionLauncher.h"
#include "DatePicker.h"
#include "DoubleSlider.h"
#include "InvariantNumber.h"
#include "OptionList.h"
#include "PlainLabel.h"
#include "ThemeBrush.h"
#include "TimePicker.h"
#include "ToggleSwitch.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

const QColor EntityCardBase::PrimaryBrush = QColor::fromRgba(0xFFFFFFFF);
const QColor EntityCardBase::SecondaryBrush = QColor::fromRgba(0xFFB0B0B0);

namespace {
const QString NoValue = QStringLiteral("—");

// SemiLight sits between Light and Normal.
constexpr auto SemiLight = static_cast<QFont::Weight>(350);

// Ordinal comparison ignoring case: the characters are compared upper-cased, so "_" sorts after
// the letters ("rgbww_color" before "rgb_color").
int CompareOrdinalIgnoringCase(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = a[i].toUpper().unicode();
        const char16_t right = b[i].toUpper().unicode();
        if (left != right)
            return left < right ? -1 : 1;
    }
    // When one text begins the other, the shorter sorts first: "rgb" before "rgb_color".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Three roles are set because widgets draw their text with different ones: labels with WindowText,
// edits with Text, buttons with ButtonText. One helper then serves them all.
void SetForeground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void SetFont(QWidget* widget, int pixelSize, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
}

PlainLabel* MakeRowText(const QString& text, const QColor& color)
{
    auto* label = new PlainLabel(text);
    SetFont(label, 14, QFont::Normal);
    SetForeground(label, color);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The grid's column weights decide the widths, not the texts.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

const QString SectionHeaderName = QStringLiteral("SectionHeader");

// Each slider and date or time edit without a name of its own takes the section header above it
// as its accessible name, the way a label names its buddy: assistive technology then reads what
// the control sets, not only its value.
void NameControlsByTheirHeaders(QVBoxLayout* panel)
{
    // Empty until the first header is met, so a control above it gets no useful name.
    QString header;
    for (int i = 0; i < panel->count(); ++i) {
        QWidget* widget = panel->itemAt(i)->widget();
        // Spacers and nested layouts have no widget of their own; controls placed in a nested
        // layout are therefore not reached.
        if (!widget)
            continue;
        if (widget->objectName() == SectionHeaderName) {
            // The cast relies on the object name alone, so only a PlainLabel may carry the section
            // header name.
            header = static_cast<PlainLabel*>(widget)->text();
            continue;
        }
        QList<QWidget*> controls = widget->findChildren<QWidget*>();
        // findChildren leaves out the widget itself, which may be the control, as opposed to a
        // picker that wraps one.
        controls.prepend(widget);
        for (QWidget* control : controls) {
            const bool setsAValue = qobject_cast<QAbstractSlider*>(control) || qobject_cast<QAbstractSpinBox*>(control);
            if (setsAValue && control->accessibleName().isEmpty())
                control->setAccessibleName(header);
        }
    }
}

void PaintWithAccent(QPushButton* button)
{
    // Disabled, the action takes the palette's disabled colours: the accent would offer it still.
    const QPalette& palette = button->palette();
    // The colours are written into the sheet as fixed text, so a later change of accent shows only
    // after this function runs again.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 0px; padding: 6px; }"
                                         " QPushButton:disabled { background-color: %3; color: %4; }")
                              .arg(AppTheme::AccentBrush()->Color().name(QColor::HexArgb),
                                   EntityCardBase::PrimaryBrush.name(QColor::HexArgb),
                                   palette.color(QPalette::Disabled, QPalette::Button).name(QColor::HexArgb),
                                   palette.color(QPalette::Disabled, QPalette::ButtonText).name(QColor::HexArgb)));
}

// The action's own coroutine holds the context, so the call and the page's function it runs
// stay alive even when the card goes first.
QCoro::Task<void> CallThrough(std::shared_ptr<EntityCardContext> context, QString domain, QString service,
                              QJsonObject data)
{
    co_await context->CallServiceAsync(std::move(domain), std::move(service), std::move(data), true);
}
}

EntityCardBase::~EntityCardBase() = default;

// The order matters: the builders read the entity and its attributes, and the naming pass needs
// the finished controls. Controls added to the panel after this call are not named.
void EntityCardBase::Initialize(QVBoxLayout* panel, EntityCardContext context)
{
    m_context = std::make_shared<EntityCardContext>(std::move(context));
    SetEntity(m_context->Entity);
    BuildContent(panel);
    NameControlsByTheirHeaders(panel);
}

// An absent record is ignored, so the card keeps showing the last one it had.
void EntityCardBase::UpdateEntity(const std::optional<EntityRecord>& record)
{
    if (!record)
        return;
    SetEntity(record);
    RefreshContent();
}

// The record and its parsed attributes are replaced together; changing one alone would let the
// readers mix two states.
void EntityCardBase::SetEntity(const std::optional<EntityRecord>& record)
{
    m_entity = record;
    m_attributes = ParseAttributes(record);
}

void EntityCardBase::SetFailureReporter(FailureReporter reporter)
{
    m_reportFailure = std::move(reporter);
}

void EntityCardBase::ReportFailure(const QString& message)
{
    // Without a reporter the message goes to the log, through "%s" so that a percent sign in it is
    // not read as a format.
    if (m_reportFailure)
        m_reportFailure(message);
    else
        qWarning("%s", qUtf8Printable(message));
}

void EntityCardBase::StartServiceCall(const QString& domain, const QString& service, const QJsonObject& data)
{
    StartAction(CallServiceAsync(domain, service, data));
}

QList<QPushButton*> EntityCardBase::MakeServiceButtons(const QString& domain, const QList<ServiceButton>& buttons)
{
    QList<QPushButton*> made;
    for (const ServiceButton& button : buttons) {
        // The click handler holds its own copies of the domain and service, since the button
        // outlives the list it was made from. The buttons come back without a parent, and the
        // caller has to place them in a layout.
        QPushButton* control = MakeButton(button.Text, [this, domain, service = button.Service] {
            StartServiceCall(domain, service);
        });
        control->setObjectName(button.ObjectName);
        if (!button.AccessibleName.isEmpty())
            control->setAccessibleName(button.AccessibleName);
        made.append(control);
    }
    return made;
}

void EntityCardBase::StartAction(QCoro::Task<void> action)
{
    CardActionLauncher::Start(std::move(action), this);
}

// Missing text, malformed JSON and JSON that is not an object all give an empty object, so the
// readers then see each attribute as absent.
QJsonObject EntityCardBase::ParseAttributes(const std::optional<EntityRecord>& record)
{
    if (!record || !record->AttributesJson || record->AttributesJson->isEmpty())
        return QJsonObject();
    const QJsonDocument document = QJsonDocument::fromJson(record->AttributesJson->toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

QString EntityCardBase::Domain() const
{
    if (!m_entity)
        return QString();
    const QString domain = m_entity->EffectiveDomain();
    return domain.isEmpty() ? QString() : domain;
}

// The previous flag is kept so that scopes can nest: an inner scope saves true and restores true,
// and only the end of the outer one, which saved false, lets changes through again.
EntityCardBase::UpdatingScope::UpdatingScope(EntityCardBase& card)
    : m_card(card)
    , m_previous(card.m_isUpdating)
{
    m_card.m_isUpdating = true;
}

EntityCardBase::UpdatingScope::~UpdatingScope()
{
    m_card.m_isUpdating = m_previous;
}

// Builders

PlainLabel* EntityCardBase::MakeSectionHeader(const QString& text)
{
    auto* label = new PlainLabel(text);
    // NameControlsByTheirHeaders finds headers by this name; without it the controls below would
    // take the text of an earlier header.
    label->setObjectName(SectionHeaderName);
    SetFont(label, 13, QFont::DemiBold);
    SetForeground(label, SecondaryBrush);
    label->setContentsMargins(0, 16, 0, 6);
    return label;
}

PlainLabel* EntityCardBase::MakeValueText(const QString& text)
{
    auto* label = new PlainLabel(text.isNull() ? QString("") : text);
    SetFont(label, 34, SemiLight);
    SetForeground(label, PrimaryBrush);
    label->setWordWrap(true);
    label->setContentsMargins(0, 0, 0, 4);
    return label;
}

// Returns the value's label so that a caller can change its text later without rebuilding the row.
// The stretch factors share the width 42 to 58 between label and value.
PlainLabel* EntityCardBase::AddRow(QVBoxLayout* panel, const QString& label, const QString& value)
{
    auto* row = new QWidget;
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 3, 0, 3);
    grid->setColumnStretch(0, 42);
    grid->setColumnStretch(1, 58);
    auto* valueText = MakeRowText(value, PrimaryBrush);
    valueText->setObjectName(QStringLiteral("RowValue"));
    auto* labelText = MakeRowText(label, SecondaryBrush);
    labelText->setObjectName(QStringLiteral("RowLabel"));
    grid->addWidget(labelText, 0, 0);
    grid->addWidget(valueText, 0, 1);
    panel->addWidget(row);
    return valueText;
}

QPushButton* EntityCardBase::MakeButton(const QString& text, std::function<void()> clicked)
{
    auto* button = new QPushButton(text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setContentsMargins(0, 4, 0, 4);
    PaintWithAccent(button);
    // The accent brush is shared and recoloured in place; every button follows it.
    connect(AppTheme::AccentBrush(), &ThemeBrush::Changed, button, [button] { PaintWithAccent(button); });
    // An empty function is left unconnected, because calling it would throw. The card is the
    // receiver, so the connection ends with the card even if the button is still there.
    if (clicked)
        connect(button, &QPushButton::clicked, this, [clicked = std::move(clicked)] { clicked(); });
    return button;
}

// The state is set before the signal is connected, so the starting value never reaches the
// callback. The callback is not guarded against refreshes: it has to check IsUpdating itself, as
// the one in AddAttributeToggle does.
ToggleSwitch* EntityCardBase::MakeToggle(const QString& header, bool isOn, std::function<void(bool)> toggled)
{
    auto* toggle = new ToggleSwitch(header);
    toggle->SetIsOn(isOn);
    toggle->setContentsMargins(0, 4, 0, 4);
    if (toggled)
        connect(toggle, &ToggleSwitch::toggled, this, [toggled = std::move(toggled)](bool on) { toggled(on); });
    return toggle;
}

DoubleSlider* EntityCardBase::MakeSlider(double minimum, double maximum, double value, double step)
{
    auto* slider = new DoubleSlider;
    slider->SetMinimum(minimum);
    slider->SetMaximum(maximum);
    // Brings a starting value into the range: 120 in 0 to 100 becomes 100. Should the minimum
    // exceed the maximum, this form yields the minimum, where std::clamp would be undefined.
    slider->SetValue(std::max(minimum, std::min(maximum, value)));
    slider->SetStep(step);
    slider->setContentsMargins(0, 4, 0, 4);
    SetForeground(slider, PrimaryBrush);
    return slider;
}

OptionList* EntityCardBase::MakeCombo(const QString& header, const QStringList& items, const QString& selected)
{
    auto* list = new OptionList(header);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    list->setContentsMargins(0, 4, 0, 4);
    SetForeground(list->Box(), PrimaryBrush);
    list->SetItems(items);
    // -1 means no selection; it stays when the selected text is null or matches no item. Case is
    // ignored here, and among items that differ only in case the last match is taken.
    int selectedIndex = -1;
    if (!selected.isNull()) {
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].compare(selected, Qt::CaseInsensitive) == 0)
                selectedIndex = i;
        }
    }
    list->SetSelectedIndex(selectedIndex);
    return list;
}

// Readers

bool EntityCardBase::TryGetNumber(const QString& key, double& value) const
{
    // Cleared first, so a missing key leaves 0 behind; ReadRange counts on this for its minimum.
    // Numbers written as strings are accepted too, while booleans, null, arrays and objects fail.
    value = 0.0;
    const QJsonValue member = m_attributes.value(key);
    if (member.isDouble()) {
        if (!std::isfinite(member.toDouble()))
            return false;
        value = member.toDouble();
        return true;
    }
    if (member.isString())
        return ParseNumber(member.toString(), value);
    return false;
}

// The fallback applies to a missing key and to values that are neither boolean nor string. A
// string always decides by itself, and case counts: "on" is true, but "On" and "yes" are false
// even with a fallback of true.
bool EntityCardBase::GetBool(const QString& key, bool fallback) const
{
    const QJsonValue member = m_attributes.value(key);
    if (member.isBool())
        return member.toBool();
    if (member.isString()) {
        const QString text = member.toString();
        return text == QLatin1String("true") || text == QLatin1String("on") || text == QLatin1String("1");
    }
    return fallback;
}

// Numbers in the array become text, so [1, "auto", 2.5] gives "1", "auto", "2.5"; items of other
// kinds are dropped. Anything but an array gives an empty list.
QStringList EntityCardBase::GetStringList(const QString& key) const
{
    QStringList list;
    const QJsonValue member = m_attributes.value(key);
    if (!member.isArray())
        return list;
    for (const QJsonValue& item : member.toArray()) {
        if (item.isString())
            list.append(item.toString());
        else if (item.isDouble())
            list.append(FormatNumber(item.toDouble()));
    }
    return list;
}

// "21.5" with the unit "°C" reads "21.5 °C"; a missing or empty state becomes a dash, without the
// unit.
QString EntityCardBase::StateWithUnit() const
{
    if (!m_entity || !m_entity->State || m_entity->State->isEmpty())
        return NoValue;
    const QString unit = GetString(m_attributes, QStringLiteral("unit_of_measurement"));
    return unit.isEmpty() ? *m_entity->State : *m_entity->State + u' ' + unit;
}

void EntityCardBase::AddAttributeRows(QVBoxLayout* panel, const QStringList& extraHiddenKeys) const
{
    // "access_token" is a secret and is never shown.
    QStringList hidden{"friendly_name", "icon", "entity_picture", "supported_features", "access_token"};
    hidden.append(extraHiddenKeys);
    // Case is ignored, so "Icon" is hidden just like "icon"; the same holds for the caller's extra
    // keys.
    const auto isHidden = [&hidden](const QString& key) {
        return std::any_of(hidden.cbegin(), hidden.cend(),
                           [&key](const QString& h) { return CompareOrdinalIgnoringCase(h, key) == 0; });
    };
    QStringList names = m_attributes.keys();
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return CompareOrdinalIgnoringCase(a, b) < 0; });
    bool any = false;
    for (const QString& name : names) {
        if (isHidden(name))
            continue;
        AddRow(panel, Humanize(name), FormatJsonValue(m_attributes.value(name)));
        any = true;
    }
    // Also reached when attributes exist but every one of them is hidden.
    if (!any)
        AddRow(panel, QStringLiteral("(no attributes)"), QString(""));
}

// Text rules

QString EntityCardBase::GetString(const QJsonObject& object, const QString& key)
{
    // Arrays, objects, null and missing keys give a null string. Callers that test isEmpty treat
    // this the same as an empty JSON string.
    const QJsonValue member = object.value(key);
    if (member.isBool())
        return member.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (member.isDouble())
        return FormatNumber(member.toDouble());
    if (member.isString())
        return member.toString();
    return QString();
}

QString EntityCardBase::FormatNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Integral values inside the 64-bit range are written as integers; larger ones keep the
    // general format rather than wrapping around.
    constexpr double Limit = 9223372036854775808.0; // 2^63
    // 21.0 gives "21" and 21.5 gives "21.5"; 1e19 lies beyond the limit and gives "1e+19". The
    // range check has to come before the cast, which is undefined for values that do not fit.
    if (value == std::trunc(value) && value > -Limit && value < Limit)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString EntityCardBase::FormatJsonValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return NoValue;
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return FormatNumber(value.toDouble());
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QStringList items;
        // Each item goes through this same function, so nested arrays are flattened in the text:
        // ["a", [1, 2]] reads "a, 1, 2".
        for (const QJsonValue& item : value.toArray())
            items.append(FormatJsonValue(item));
        return items.join(QStringLiteral(", "));
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return QString("");
}

QString EntityCardBase::Humanize(const QString& key)
{
    if (key.isEmpty())
        return key;
    // Works on a copy, since replace changes the string in place. "not_home" becomes "Not Home";
    // letters after the first keep their case, and doubled separators leave empty pieces that are
    // joined back as doubled spaces.
    QStringList pieces = QString(key).replace(u'_', u' ').split(u' ');
    for (QString& piece : pieces) {
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    }
    return pieces.join(u' ');
}

bool EntityCardBase::ParseNumber(const QString& text, double& value)
{
    // The same reading of server numbers as the tiles use.
    const std::optional<double> parsed = InvariantNumber::Parse(text);
    // The output is written on failure as well, as 0, so a caller's earlier value does not survive
    // a failed parse.
    value = parsed.value_or(0.0);
    return parsed.has_value();
}

// Shared builders and readers of the value and read-only cards

QString EntityCardBase::StateOr(const QString& fallback) const
{
    return m_entity && m_entity->State && !m_entity->State->isEmpty() ? *m_entity->State : fallback;
}

// The rows get a widget of their own, which RebuildRows reaches through parentWidget and hides
// while they change. Adding rows straight to the card's panel would make it hide the whole panel.
QVBoxLayout* EntityCardBase::AddRowsPanel(QVBoxLayout* panel, const QString& objectName)
{
    auto* rows = new QWidget;
    rows->setObjectName(objectName);
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel->addWidget(rows);
    return layout;
}

void EntityCardBase::ClearRows(QVBoxLayout* rows)
{
    // A row's widget takes itself out of the layout as it goes, found at once from the front.
    while (QLayoutItem* item = rows->itemAt(0)) {
        // The widget is deleted at once, not later through the event loop, so rows must not be
        // cleared from a signal handler of a widget inside them. An item without a widget does not
        // leave the layout by itself and has to be taken out, or the loop would not end.
        if (QWidget* row = item->widget())
            delete row;
        else
            delete rows->takeAt(0);
    }
}

void EntityCardBase::RebuildRows(QVBoxLayout* rows, const std::function<void(QVBoxLayout*)>& fill)
{
    // Each row shown into a panel on screen lays out the panel and everything around it again at
    // once, so the panel is off screen while its rows change and comes back with all of them.
    QWidget* panel = rows->parentWidget();
    // isHidden reads the panel's own setting. isVisible would also be false while a parent is
    // hidden, and the panel would then stay hidden after the parent is shown.
    const bool shown = !panel->isHidden();
    panel->hide();
    ClearRows(rows);
    fill(rows);
    panel->setVisible(shown);
}

void EntityCardBase::AddRowUnlessEmpty(QVBoxLayout* panel, const QString& label, const QString& value)
{
    if (!value.isEmpty())
        AddRow(panel, label, value);
}

void EntityCardBase::AddNumberRow(QVBoxLayout* panel, const QString& label, const QString& key,
                                  const QString& suffix) const
{
    // Whether the number can be read decides, not its size: a reading of 0 still gets its row.
    double number = 0.0;
    if (TryGetNumber(key, number))
        AddRow(panel, label, FormatNumber(number) + suffix);
}

void EntityCardBase::AddLocationRow(QVBoxLayout* panel) const
{
    double latitude = 0.0;
    double longitude = 0.0;
    // Both coordinates are needed; one alone adds no row.
    if (TryGetNumber(QStringLiteral("latitude"), latitude) && TryGetNumber(QStringLiteral("longitude"), longitude))
        AddRow(panel, QStringLiteral("Location"), FormatNumber(latitude) + QStringLiteral(", ") + FormatNumber(longitude));
}

DatePicker* EntityCardBase::MakeDatePicker()
{
    auto* picker = new DatePicker;
    picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SetForeground(picker->Edit(), PrimaryBrush);
    return picker;
}

TimePicker* EntityCardBase::MakeTimePicker()
{
    // The picker's own clock has 24 hours.
    auto* picker = new TimePicker;
    picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SetForeground(picker->Edit(), PrimaryBrush);
    return picker;
}

// Shared helpers of the device cards

QString EntityCardBase::HumanizedStateOrUnknown() const
{
    const QString state = StateOr(QString());
    return state.isEmpty() ? QStringLiteral("unknown") : Humanize(state);
}

QWidget* EntityCardBase::MakeButtonRow(const QList<QPushButton*>& buttons, int gap)
{
    auto* row = new QWidget;
    auto* grid = new QGridLayout(row);
    // The buttons keep their own top and bottom margins; the gap stands only between them.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(gap);
    for (int column = 0; column < buttons.size(); ++column) {
        // Equal stretch shares the spare width evenly, whatever the number of buttons.
        grid->setColumnStretch(column, 1);
        grid->addWidget(buttons[column], 0, column);
    }
    return row;
}

PlainLabel* EntityCardBase::MakeSecondaryText(const QString& text, int pixelSize)
{
    auto* label = new PlainLabel(text);
    SetFont(label, pixelSize, QFont::Normal);
    SetForeground(label, SecondaryBrush);
    label->setWordWrap(true);
    return label;
}

// Value controls shared by the card kinds

void EntityCardBase::SelectExactly(OptionList* list, const QString& value)
{
    // Unlike the first selection in MakeCombo, case counts here. A value the list does not hold
    // gives -1 from indexOf and clears the selection, the same as a null value.
    list->SetSelectedIndex(value.isNull() ? -1 : int(list->Items().indexOf(value)));
}

// 2.5 gives 2 and 3.5 gives 4.
double EntityCardBase::RoundHalfToEven(double value)
{
    // Under the default rounding mode, nearbyint rounds halves to the even neighbour.
    return std::nearbyint(value);
}

// The bounds are first drawn in to whole numbers, so the result never leaves the given range: with
// 0.5 to 9.5 they become 1 and 9, and 9.7 rounds to 10 and is brought back to 9.
std::optional<double> EntityCardBase::WholeNumberIn(double value, double minimum, double maximum)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double lowest = std::ceil(minimum);
    const double highest = std::floor(maximum);
    // Between 0.2 and 0.8 lies no whole number: the bounds become 1 and 0. Written as a negation,
    // the test also turns away NaN bounds, which std::clamp could not handle.
    if (!(lowest <= highest))
        return std::nullopt;
    return std::clamp(RoundHalfToEven(value), lowest, highest);
}

// Counts the digits after the point in the shortest text of the number: 0.25 gives 2 and 5 gives
// 0. Text with an exponent, such as that of 1e-7, gives -1, which RoundToDecimals takes as "leave
// the value as it is".
int EntityCardBase::DecimalsOf(double value)
{
    const QString text = FormatNumber(value);
    if (!std::isfinite(value) || text.contains(u'e'))
        return -1;
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

double EntityCardBase::RoundToDecimals(double value, int decimals)
{
    if (decimals < 0 || !std::isfinite(value))
        return value;
    // Going through text gives the double closest to the decimal number: 0.30000000000000004 with
    // one decimal becomes 0.3, without the residue that scaling by powers of ten can leave.
    return QString::number(value, 'f', decimals).toDouble();
}

void EntityCardBase::RefreshSlider(DoubleSlider* slider, std::optional<double> value,
                                   std::optional<std::pair<double, double>> range)
{
    // Moving a held slider would pull the track from under the finger, and its next move would
    // send again from there.
    if (!slider || slider->Track()->isSliderDown())
        return;
    // The range goes in before the value, so a value valid only in the new range meets the right
    // limits. This method opens no UpdatingScope; a caller refreshing a bound slider has to hold
    // one.
    if (range) {
        slider->SetMinimum(range->first);
        slider->SetMaximum(range->second);
    }
    if (value)
        slider->SetValue(*value);
}

// Each bound has its own default: a minimum of 7 with no maximum gives 7 to 100.
std::pair<double, double> EntityCardBase::ReadRange(const QString& minimumKey, const QString& maximumKey) const
{
    double minimum = 0.0; // 0 when unreadable
    TryGetNumber(minimumKey, minimum);
    double maximum = 0.0;
    if (!TryGetNumber(maximumKey, maximum))
        maximum = 100.0;
    // An empty or reversed range is replaced as a whole: 150 with no maximum would be 150 to 100
    // and becomes 0 to 100. Callers can therefore rely on the maximum being the greater.
    if (!(maximum > minimum))
        return {0.0, 100.0};
    return {minimum, maximum};
}

DoubleSlider* EntityCardBase::MakeBoundSlider(double minimum, double maximum, double value, double step,
                                              std::function<void(double)> moved)
{
    // The starting value is set inside MakeSlider, before the connection exists, so building the
    // control sends nothing.
    DoubleSlider* slider = MakeSlider(minimum, maximum, value, step);
    connect(slider, &DoubleSlider::ValueChanged, this, [this, moved = std::move(moved)](double newValue) {
        if (!IsUpdating())
            moved(newValue);
    });
    return slider;
}

OptionList* EntityCardBase::MakeBoundCombo(const QString& header, const QStringList& items, const QString& selected,
                                           std::function<void(const QString&)> chosen)
{
    OptionList* list = MakeCombo(header, items, selected);
    connect(list, &OptionList::SelectionChanged, this, [this, list, chosen = std::move(chosen)] {
        if (IsUpdating())
            return;
        // A cleared selection or an empty item is not passed on, so a refresh that finds no match
        // cannot turn into a call.
        const std::optional<QString> choice = list->SelectedItem();
        if (choice && !choice->isEmpty())
            chosen(*choice);
    });
    return list;
}

// Returns null and adds nothing when the attribute offers no options, so a caller has to test the
// pointer before refreshing the combo. The handler copies the call description, which may be gone
// by the time the user chooses. With the data key "fan_mode", choosing "low" sends {"fan_mode":
// "low"}.
OptionList* EntityCardBase::AddAttributeCombo(QVBoxLayout* panel, const QString& header, const QString& listKey,
                                              const QString& selected, const BoundCall& call)
{
    const QStringList items = GetStringList(listKey);
    if (items.isEmpty())
        return nullptr;
    OptionList* combo = MakeBoundCombo(header, items, selected, [this, call](const QString& choice) {
        StartServiceCall(call.Domain, call.Service, {{call.DataKey, choice}});
    });
    panel->addWidget(combo);
    return combo;
}

ToggleSwitch* EntityCardBase::AddAttributeToggle(QVBoxLayout* panel, const QString& header, const QString& key,
                                                 const BoundCall& call)
{
    // The presence of the key decides, not its value: an attribute that is null still gets a
    // toggle, shown off. Without the key the result is null, which the caller has to expect.
    if (!m_attributes.contains(key))
        return nullptr;
    ToggleSwitch* toggle = MakeToggle(header, GetBool(key, false), [this, call](bool isOn) {
        if (!IsUpdating())
            StartServiceCall(call.Domain, call.Service, {{call.DataKey, isOn}});
    });
    panel->addWidget(toggle);
    return toggle;
}

QCoro::Task<void> EntityCardBase::CallServiceAsync(const QString& domain, const QString& service,
                                                   const QJsonObject& data) const
{
    // This method is not a coroutine itself: its reference parameters are copied into
    // CallThrough's by-value ones before it returns, so the caller's strings and data need not
    // outlive the call.
    return CallThrough(m_context, domain, service, data);
}
