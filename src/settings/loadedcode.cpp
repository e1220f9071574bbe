/*
 * Keeps, as dynamic properties on a picker, the signal word a decoder loaded and the item index it
 * showed for it. The first remember also hooks the picker so that any user pick clears both
 * properties. loadedCode returns the word only while the picker still shows that same index.
 */
#include "settings/loadedcode.h"

#include <QComboBox>
#include <QVariant>

#include "widgets/controls.h"

static const char* const kWord = "qvLoadedWord";
static const char* const kIndex = "qvLoadedIndex";
static const char* const kHooked = "qvLoadedHooked";

void forgetLoadedCode(QComboBox* box)
{
    box->setProperty(kWord, QVariant());
    box->setProperty(kIndex, QVariant());
}

void rememberLoadedCode(QComboBox* box, quint16 word, int shownIndex)
{
    if (!box)
        return;
    box->setProperty(kWord, int(word));
    box->setProperty(kIndex, shownIndex);
    // The hooked flag stops repeated decodes from connecting the clearing slot more than once.
    if (box->property(kHooked).toBool())
        return;
    box->setProperty(kHooked, true);
    // Any pick of the user's replaces the loaded code, even a pick of the same item.
    if (auto* t = qobject_cast<TComboBox*>(box))
        QObject::connect(t, &TComboBox::Change, t, [t] { forgetLoadedCode(t); });
    else
        QObject::connect(box, &QComboBox::activated, box, [box] { forgetLoadedCode(box); });
}

std::optional<quint16> loadedCode(const QComboBox* box)
{
    const QVariant w = box->property(kWord);
    if (!w.isValid() || box->property(kIndex).toInt() != box->currentIndex())
        return std::nullopt;
    return quint16(w.toInt());
}
