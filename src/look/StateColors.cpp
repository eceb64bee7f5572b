/*
 * Sorts an entity's domain and state into active, inactive or neutral and hands out the brush for
 * each. GetStatus lowers the case of both texts once, so the helpers can compare with lower-case
 * literals. It tests the neutral domains first, then the states that carry no information, and
 * only then the rules of the domain. The brushes are built on first use and shared by reference.
 */
#include "StateColors.h"

#include <QSet>

namespace {

// Domains whose state says nothing about on or off: their icons are always drawn white.
bool IsNeutralDomain(const QString& domain)
{
    static const QSet<QString> neutral{
        QStringLiteral("button"),       QStringLiteral("camera"),       QStringLiteral("conversation"),
        QStringLiteral("date"),         QStringLiteral("datetime"),     QStringLiteral("image"),
        QStringLiteral("input_button"), QStringLiteral("input_datetime"), QStringLiteral("input_number"),
        QStringLiteral("input_select"), QStringLiteral("input_text"),   QStringLiteral("number"),
        QStringLiteral("scene"),        QStringLiteral("select"),       QStringLiteral("sensor"),
        QStringLiteral("stt"),          QStringLiteral("sun"),          QStringLiteral("text"),
        QStringLiteral("time"),         QStringLiteral("tts"),          QStringLiteral("update"),
        QStringLiteral("weather"),      QStringLiteral("zone"),
    };
    return neutral.contains(domain);
}

bool IsOneOf(const QString& state, std::initializer_list<const char16_t*> states)
{
    for (const char16_t* candidate : states) {
        if (state == QStringView(candidate))
            return true;
    }
    return false;
}

bool IsActiveState(const QString& domain, const QString& state)
{
    // Only "on" counts here; the "open" and "home" of the last line do not apply.
    if (domain == u"script" || domain == u"automation")
        return state == u"on";
    if (domain == u"vacuum")
        return IsOneOf(state, {u"cleaning", u"returning", u"on"});
    // The prefix takes in states such as "armed_home" and "armed_away"; "disarmed" does not start
    // with it and stays inactive.
    if (domain == u"alarm_control_panel")
        return state.startsWith(u"armed") || IsOneOf(state, {u"triggered", u"arming", u"pending"});
    if (domain == u"media_player")
        return IsOneOf(state, {u"playing", u"paused", u"on", u"buffering"});
    if (domain == u"cover")
        return IsOneOf(state, {u"open", u"opening"});
    if (domain == u"lock")
        return IsOneOf(state, {u"unlocked", u"unlocking", u"open"});
    // Every mode but "off" is active, such as "heat". An empty or "unavailable" state would pass
    // too, but GetStatus has already turned it away.
    if (domain == u"climate")
        return state != u"off";
    // Being in another named place, such as "work", is inactive.
    if (domain == u"device_tracker" || domain == u"person")
        return state == u"home";
    // Domains without a rule above, such as "light" or "switch", end here.
    return IsOneOf(state, {u"on", u"open", u"home"});
}

}  // namespace

const QBrush& StateColors::ActiveBrush()
{
    static const QBrush brush(QColor::fromRgba(0xFFFFC107));
    return brush;
}

const QBrush& StateColors::InactiveBrush()
{
    static const QBrush brush(QColor::fromRgba(0xFFBFC9D4));
    return brush;
}

const QBrush& StateColors::NeutralBrush()
{
    static const QBrush brush(QColor::fromRgba(0xFFFFFFFF));
    return brush;
}

StateColors::IconStatus StateColors::GetStatus(const std::optional<QString>& domain,
                                               const std::optional<QString>& state)
{
    const QString d = domain.value_or(QString()).toLower();
    const QString s = state.value_or(QString()).trimmed().toLower();
    // Comes before the state is looked at, so a sensor that is "unavailable" is still neutral, not
    // inactive.
    if (IsNeutralDomain(d))
        return IconStatus::Neutral;
    if (IsOneOf(s, {u"", u"unavailable", u"unknown", u"none"}))
        return IconStatus::Inactive;
    return IsActiveState(d, s) ? IconStatus::Active : IconStatus::Inactive;
}

const QBrush& StateColors::BrushOf(IconStatus status)
{
    switch (status) {
    case IconStatus::Active:
        return ActiveBrush();
    case IconStatus::Inactive:
        return InactiveBrush();
    case IconStatus::Neutral:
        // Leaves the switch for the final return, which also serves a value outside the enum.
        break;
    }
    return NeutralBrush();
}
