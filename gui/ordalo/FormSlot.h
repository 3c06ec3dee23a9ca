#pragma once

#include "gui/ordalo/OrdaloUi.h"

#include <QString>

#include <type_traits>

// A component of the main window: its member and its name. The layout makes
// each component through one, so the member, the object name and the name
// in the tables never drift apart.
template <class T>
struct FormSlot {
    T* OrdaloUi::*member;
    const char* name;
};

#define ORDALO_COMPONENT(name)                                                                                         \
    FormSlot<std::remove_pointer_t<decltype(OrdaloUi::name)>>                                                          \
    {                                                                                                                  \
        &OrdaloUi::name, #name                                                                                         \
    }

// Makes the component of `slot` as a child of `parent`, names it and stores
// it in its member of `ui`.
template <class T, class... Args>
T* MakeComponent(OrdaloUi& ui, FormSlot<T> slot, QWidget* parent, Args&&... args)
{
    T* component = new T(std::forward<Args>(args)..., parent);
    component->setObjectName(QString::fromUtf8(slot.name));
    ui.*slot.member = component;
    return component;
}
