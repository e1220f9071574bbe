#pragma once
// The controls of the settings rows, looked up by name once per main window and kept, so
// that decoding a page never searches the widget tree.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <span>
#include <vector>

#include "core/settingdef.h"
#include "settings/decode.h"

class SettingControls : public QObject {
    Q_OBJECT
public:
    // The registry of a main window (created on first use as its child).
    static SettingControls& of(QWidget* form);

    // The rows of a table with their controls, bound on the first call for that table.
    std::span<const BoundSetting> bind(std::span<const SettingDef> table);
    // Widgets made after the first lookup are found by a fresh walk of the tree: call this
    // after building many of them, before binding their table.
    void rescan()
    {
        gathered_ = false;
        all_.clear();
    }
    // The same for the registry of a window, if it has one yet (builders that make controls).
    static void rescanOf(QWidget* form);
    // Any named widget of the window (a group box, a label), looked up once; null if none.
    QWidget* widget(const char* name);
    template <class T> T* get(const char* name) { return qobject_cast<T*>(widget(name)); }

private:
    explicit SettingControls(QWidget* form);
    // All named widgets of the window, gathered in one walk of its tree when first needed.
    QWidget* lookUp(const QString& name);
    QWidget* form_;
    QHash<QString, QPointer<QWidget>> all_;
    bool gathered_ = false;
    QHash<const SettingDef*, std::vector<BoundSetting>> tables_;
    QHash<QByteArray, QPointer<QWidget>> named_;
};

// Loads every row of a group from the read image into the window's controls (nothing before
// the data handler exists).
void decodeGroup(QWidget* form, std::span<const SettingDef> rows);

// Resolves one row's control (and invert box) by name, checking its class.
BoundSetting bindSetting(const SettingDef& def, const QWidget* root);
BoundSetting bindSetting(const SettingDef& def, const std::function<QWidget*(const QString&)>& find);
