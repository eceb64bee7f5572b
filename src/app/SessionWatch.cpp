#include "SessionWatch.h"

#include "MainPage.h"
#include "UserError.h"

namespace {

[[noreturn]] void ThrowOvertaken()
{
    throw UserError(QStringLiteral("Overtaken by another sign-in."));
}

}

bool SessionWatch::IsCurrent() const
{
    return Page && Page->m_session == Session;
}

bool SessionWatch::IsOvertaken() const
{
    return Page && Page->m_session != Session;
}

void SessionWatch::ThrowUnlessCurrent() const
{
    if (!IsCurrent())
        ThrowOvertaken();
}

void SessionWatch::ThrowIfOvertaken() const
{
    if (IsOvertaken())
        ThrowOvertaken();
}
