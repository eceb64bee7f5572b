#pragma once

#include "EntityCardContext.h"
#include "EntityRecord.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DatePicker;
class DoubleSlider;
class OptionList;
class PlainLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TimePicker;
class ToggleSwitch;

// The base of every entity card: the body of the entity dialog for one entity. A card builds its
// controls once (Initialize), rewrites their values for every fresh record (UpdateEntity), and
// turns the user's actions into service calls through its context.
class EntityCardBase : public QObject
{
    Q_OBJECT

public:
    using FailureReporter = std::function<void(const QString& message)>;

    ~EntityCardBase() override;

    // Called once by the host right after the card was made; builds the controls into the panel.
    // A slider or a date or time edit then takes the section header above it as its accessible name.
    void Initialize(QVBoxLayout* panel, EntityCardContext context);
    // A fresh record of the entity; none changes nothing.
    void UpdateEntity(const std::optional<EntityRecord>& record);

    const std::optional<EntityRecord>& Entity() const { return m_entity; }
    const QJsonObject& Attributes() const { return m_attributes; }
    const EntityCardContext* Context() const { return m_context.get(); }
    bool IsUpdating() const { return m_isUpdating; }

    // Where the failure of an action the user started is shown (the entity dialog's status line).
    void SetFailureReporter(FailureReporter reporter);
    void ReportFailure(const QString& message);

    // The card's entity domain, as stored or derived from the id; null when there is none.
    QString Domain() const;

    // Readers of the card's attributes and state; none fails on a missing key or an unexpected kind.
    bool TryGetNumber(const QString& key, double& value) const;
    bool GetBool(const QString& key, bool fallback) const;
    QStringList GetStringList(const QString& key) const;
    QString StateWithUnit() const;
    // The entity's state, or the fallback when there is no entity or its state is null or empty.
    QString StateOr(const QString& fallback) const;
    // The state humanised, or "unknown" when there is none.
    QString HumanizedStateOrUnknown() const;
    // The range under the two keys: the minimum when readable, else 0; the maximum when readable,
    // else 100; 0 to 100 instead unless the maximum is greater than the minimum.
    std::pair<double, double> ReadRange(const QString& minimumKey, const QString& maximumKey) const;

    static QJsonObject ParseAttributes(const std::optional<EntityRecord>& record);

    // Builders of the standard controls with their fixed look.
    // Named "SectionHeader".
    static PlainLabel* MakeSectionHeader(const QString& text);
    static PlainLabel* MakeValueText(const QString& text);
    // A wrapping text in the secondary brush.
    static PlainLabel* MakeSecondaryText(const QString& text, int pixelSize);
    static DoubleSlider* MakeSlider(double minimum, double maximum, double value, double step);
    static OptionList* MakeCombo(const QString& header, const QStringList& items, const QString& selected);
    // A picker stretched across the panel in the card's primary colour; no handler attached.
    static DatePicker* MakeDatePicker();
    static TimePicker* MakeTimePicker();
    // Buttons side by side in equal columns, `gap` apart, with no margin at either end.
    static QWidget* MakeButtonRow(const QList<QPushButton*>& buttons, int gap);

    // Rows of labels and values.
    static PlainLabel* AddRow(QVBoxLayout* panel, const QString& label, const QString& value);
    // A row only when its value is not empty.
    static void AddRowUnlessEmpty(QVBoxLayout* panel, const QString& label, const QString& value);
    // A row of the number under the key followed by the suffix, only when the key reads as a number.
    void AddNumberRow(QVBoxLayout* panel, const QString& label, const QString& key, const QString& suffix) const;
    // "Location": latitude, longitude, only when both read as numbers.
    void AddLocationRow(QVBoxLayout* panel) const;
    void AddAttributeRows(QVBoxLayout* panel, const QStringList& extraHiddenKeys = {}) const;
    // A panel of rows of its own, appended to the given one, that a refresh can rebuild.
    static QVBoxLayout* AddRowsPanel(QVBoxLayout* panel, const QString& objectName);
    // Removes and deletes every row of such a panel.
    static void ClearRows(QVBoxLayout* rows);
    // Replaces every row of such a panel with those that `fill` adds, laying the panel out once
    // however many rows it has.
    static void RebuildRows(QVBoxLayout* rows, const std::function<void(QVBoxLayout* rows)>& fill);

    // Text and number rules.
    static QString GetString(const QJsonObject& object, const QString& key);
    static QString FormatNumber(double value);
    static QString FormatJsonValue(const QJsonValue& value);
    static QString Humanize(const QString& key);
    // Parses a number written by the server in the invariant culture; false for text that is not
    // a finite number.
    static bool ParseNumber(const QString& text, double& value);
    // The nearest whole number, a value exactly halfway going to the even one.
    static double RoundHalfToEven(double value);
    // The value taken to the nearest whole number (halves to even) and kept within the range; none
    // when the value is not finite or no whole number lies in the range.
    static std::optional<double> WholeNumberIn(double value, double minimum, double maximum);
    // The number of decimals that FormatNumber writes for the value; -1 for exponent notation.
    static int DecimalsOf(double value);
    // The decimal number of that many decimals nearest to the value, so sums of decimal steps show
    // and send 20.5, never 20.499999999999996; -1 decimals leaves the value as it is.
    static double RoundToDecimals(double value, int decimals);
    // Selects the option whose text equals the value exactly; a null or unmatched value selects none.
    static void SelectExactly(OptionList* list, const QString& value);
    // Writes a fresh record's value, and its range when one is given, into a slider; none leaves
    // that part as it is. A slider whose track the user holds keeps the user's value and range:
    // the first refresh after the release writes the server's.
    static void RefreshSlider(DoubleSlider* slider, std::optional<double> value,
                              std::optional<std::pair<double, double>> range = std::nullopt);

    static const QColor PrimaryBrush;
    static const QColor SecondaryBrush;

    // The call that a bound control sends: its new value goes into the data as DataKey.
    struct BoundCall
    {
        QString Domain;
        QString Service;
        QString DataKey;
    };

protected:
    EntityCardBase() = default;

    virtual void BuildContent(QVBoxLayout* panel) = 0;
    virtual void RefreshContent() {}

    // Buttons and toggles send the card's actions, so their handlers live no longer than the card.
    QPushButton* MakeButton(const QString& text, std::function<void()> clicked = {});
    ToggleSwitch* MakeToggle(const QString& header, bool isOn, std::function<void(bool isOn)> toggled = {});
    // Buttons that each send one service of the domain with no data of their own, named for tests
    // and assistive technology.
    struct ServiceButton
    {
        QString ObjectName;
        QString Text;
        QString Service;
        QString AccessibleName = {};
    };
    QList<QPushButton*> MakeServiceButtons(const QString& domain, const QList<ServiceButton>& buttons);
    // A slider (as MakeSlider) whose value changes by the user run `moved` with the new value;
    // those a refresh makes while the card is updating run nothing.
    DoubleSlider* MakeBoundSlider(double minimum, double maximum, double value, double step,
                                  std::function<void(double value)> moved);
    // An option list (as MakeCombo) whose selection changes by the user run `chosen` with the
    // selected text; a refresh's changes, no selection and an empty text run nothing.
    OptionList* MakeBoundCombo(const QString& header, const QStringList& items, const QString& selected,
                               std::function<void(const QString& choice)> chosen);
    // The bound option list of the entries of the attribute listKey (GetStringList), `selected`
    // selected ignoring case, appended to the panel; a choice sends `call`. None, and nothing
    // appended, when the attribute lists no entry.
    OptionList* AddAttributeCombo(QVBoxLayout* panel, const QString& header, const QString& listKey,
                                  const QString& selected, const BoundCall& call);
    // The toggle of a flag the entity reports, appended to the panel: only when the attributes
    // hold `key` (whatever its value), on as GetBool(key, false); a change by the user sends `call`
    // with the new position (JSON true or false). None, and nothing appended, without the key.
    ToggleSwitch* AddAttributeToggle(QVBoxLayout* panel, const QString& header, const QString& key,
                                     const BoundCall& call);

    // Starts one service call that nobody awaits, through the launcher; "entity_id" is added.
    void StartServiceCall(const QString& domain, const QString& service, const QJsonObject& data = {});
    // One service call as a task that holds the card's context, so it outlives the card; "entity_id"
    // is added. For actions that change the card before they call and return the call's task.
    QCoro::Task<void> CallServiceAsync(const QString& domain, const QString& service, const QJsonObject& data = {}) const;
    // For actions that are more than one service call: the context that the action's coroutine
    // holds on to (null before Initialize), and the start of that coroutine through the launcher.
    std::shared_ptr<EntityCardContext> SharedContext() const { return m_context; }
    void StartAction(QCoro::Task<void> action);

    // Holds IsUpdating while a card writes its controls from data, so their handlers send nothing.
    class UpdatingScope
    {
    public:
        explicit UpdatingScope(EntityCardBase& card);
        ~UpdatingScope();
        UpdatingScope(const UpdatingScope&) = delete;
        UpdatingScope& operator=(const UpdatingScope&) = delete;

    private:
        EntityCardBase& m_card;
        bool m_previous;
    };

private:
    void SetEntity(const std::optional<EntityRecord>& record);

    std::optional<EntityRecord> m_entity;
    // Shared with the calls in flight, which may outlive the card.
    std::shared_ptr<EntityCardContext> m_context;
    QJsonObject m_attributes;
    bool m_isUpdating = false;
    FailureReporter m_reportFailure;
};
