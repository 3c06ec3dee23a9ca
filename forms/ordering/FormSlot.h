#pragma once

#include "ordering/window/Ordalo.h"

#include <QString>

// A component of the main window: its member and its name. The form makes
// each component through one, so the member, the object name and the name
// in the tables never drift apart.
template <class T>
struct FormSlot {
    T* TfrmOrdalo::*member;
    const char* name;
};

#define ORDALO_COMPONENT(name) FormSlot<std::remove_pointer_t<decltype(TfrmOrdalo::name)>>{&TfrmOrdalo::name, #name}

// Makes the component of `slot` as a child of `parent`, names it and stores
// it in its member of `form`.
template <class T, class... Args>
T* MakeComponent(TfrmOrdalo& form, FormSlot<T> slot, QWidget* parent, Args&&... args)
{
    T* component = new T(std::forward<Args>(args)..., parent);
    component->setObjectName(QString::fromUtf8(slot.name));
    form.*slot.member = component;
    return component;
}
