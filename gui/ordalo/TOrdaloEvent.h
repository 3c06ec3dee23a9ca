#pragma once

#include <QObject>

#include <utility>

class TfrmOrdalo;

// One event of a control bound to a handler of the main window, as the
// window binds it (BindEvents): the handler gets the control as its Sender, then the event's own
// arguments. Kept as a plain value, so which handler an event is bound to
// can be read back (std::function::target).
template <class... Args>
struct TOrdaloEvent {
    TfrmOrdalo* Form = nullptr;
    void (TfrmOrdalo::*Handler)(QObject* Sender, Args...) = nullptr;

    template <class Sender, class... Given>
    void operator()(Sender* sender, Given&&... given) const
    {
        (Form->*Handler)(sender, std::forward<Given>(given)...);
    }
};

// The binding of `handler` of `form`, for any event whose arguments after the
// sender are the handler's.
template <class... Args>
TOrdaloEvent<Args...> Bind(TfrmOrdalo& form, void (TfrmOrdalo::*handler)(QObject* Sender, Args...))
{
    return {&form, handler};
}

// An event of a component that passes no sender (the browser panes' events):
// the handler gets the component as its Sender, then the event's arguments.
template <class... Args>
struct TOrdaloSenderEvent {
    TfrmOrdalo* Form = nullptr;
    QObject* Sender = nullptr;
    void (TfrmOrdalo::*Handler)(QObject* Sender, Args...) = nullptr;

    template <class... Given>
    void operator()(Given&&... given) const
    {
        (Form->*Handler)(Sender, std::forward<Given>(given)...);
    }
};

template <class... Args>
TOrdaloSenderEvent<Args...> BindSender(TfrmOrdalo& form, QObject* sender,
                                       void (TfrmOrdalo::*handler)(QObject* Sender, Args...))
{
    return {&form, sender, handler};
}
