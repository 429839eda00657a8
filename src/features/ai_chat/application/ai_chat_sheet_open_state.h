#pragma once

#include "shared/state/flag_store.h"

// Whether the assistant's sheet or full-screen page is showing; the assistant orb hides
// meanwhile. False at the start and again however the sheet closes.
class AiChatSheetOpenState : public FlagStore
{
    Q_OBJECT

public:
    explicit AiChatSheetOpenState(QObject *parent = nullptr)
        : FlagStore(false, parent)
    { }

    bool isOpen() const { return flag(); }
    void setOpen(bool open) { setFlag(open); }
};
