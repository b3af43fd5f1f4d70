#pragma once

#include "CTableDialog.h"

// The three surface tables, each a name in five languages: materials,
// structures (each with its lighting row) and glosses (not deleted while
// a lighting row names them).
class CDialogMaterial : public CTableDialog {
    Q_OBJECT
public:
    explicit CDialogMaterial(const EditorContext& context, QWidget* parent = nullptr);

protected:
    int32_t LoadList(IdNameList& list) override;
};

class CDialogStructure : public CTableDialog {
    Q_OBJECT
public:
    explicit CDialogStructure(const EditorContext& context, QWidget* parent = nullptr);

protected:
    int32_t LoadList(IdNameList& list) override;
    void AfterAdd(int32_t id) override;
    bool BeforeDelete(int32_t id) override;
};

class CDialogGloss : public CTableDialog {
    Q_OBJECT
public:
    explicit CDialogGloss(const EditorContext& context, QWidget* parent = nullptr);

protected:
    int32_t LoadList(IdNameList& list) override;
    bool BeforeDelete(int32_t id) override;
};
