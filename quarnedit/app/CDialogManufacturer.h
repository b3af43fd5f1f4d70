#pragma once

#include "CTableDialog.h"

// "Správa značek": the rows of tl_Brand. Keeps the editor's brand list up
// to date after every change.
class CDialogManufacturer : public CTableDialog {
    Q_OBJECT
public:
    explicit CDialogManufacturer(const EditorContext& context, QWidget* parent = nullptr);

protected:
    int32_t LoadList(IdNameList& list) override;
};
