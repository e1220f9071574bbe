#include "records/recordlog.h"

#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QEvent>
#include <algorithm>
#include <array>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/linkengine.h"
#include "core/recordrows.h"
#include "core/textfile.h"
#include "link/comms.h"
#include "link/pcclock.h"
#include "widgets/controls.h"
#include "widgets/livememo.h"

namespace {

int g_stallMs = 10000;
RecordSaveChooser g_chooser;

// The window's number and request words are set to this when a download starts: no record
// and no request carry it, so what an earlier download, another relay or a loaded settings
// file left in the image is never taken for the record asked for.
constexpr uint16_t NoRecord = 0xFFFF;

bool waiting(const LinkEngine& link, CommsMessType code)
{
    const auto end = link.Comms_Que.begin() + LinkEngine::QueueSlots;
    return std::find(link.Comms_Que.begin(), end, code) != end;
}

bool isRecordCode(CommsMessType c)
{
    return c == msg::ReadEventWindow || c == msg::ReadFaultWindow || c == msg::EventRecordRequest
        || c == msg::FaultRecordRequest;
}

// Queues the codes, in their order, at the head of the queue (`first`) or right behind the
// first waiting request that is not a record transfer, so that the downloads and the other
// traffic (the live polls above all) take turns on the line instead of a download getting one
// turn per round of the whole queue. Only between requests (nothing in flight), and the rest
// of the queue keeps its order; otherwise the codes go to the tail as usual.
void queueBehindNext(LinkEngine& link, std::initializer_list<CommsMessType> wanted, bool first)
{
    constexpr int N = LinkEngine::QueueSlots;
    std::vector<CommsMessType> codes;
    for (CommsMessType c : wanted)
        if (!waiting(link, c))
            codes.push_back(c);
    std::vector<CommsMessType> order;
    const int rd = link.Comms_QueRdPtr;
    for (int i = 0; i < N; ++i)
        if (const CommsMessType c = link.Comms_Que[(rd + i) % N])
            order.push_back(c);
    if (link.Comms_WaitForRx != 0 || order.size() + codes.size() >= std::size_t(N)) {
        for (CommsMessType c : codes)
            link.AddMessQue(c);
        return;
    }
    auto at = first ? order.begin()
                    : std::find_if(order.begin(), order.end(), [](CommsMessType c) { return !isRecordCode(c); });
    if (!first && at != order.end())
        ++at;
    order.insert(at, codes.begin(), codes.end());
    link.Comms_Que.fill(0);
    for (std::size_t i = 0; i < order.size(); ++i)
        link.Comms_Que[(rd + i) % N] = order[i];
    link.Comms_QueWrPtr = uint8_t((rd + order.size()) % N);
}

// "Event file|*.xls" as a file dialog filter.
QString dialogFilter(const char* filter)
{
    const QStringList parts = QString::fromLatin1(filter).split('|');
    return parts.value(0) + QStringLiteral(" (") + parts.value(1) + ')';
}

QString memoText(const char* name)
{
    auto* memo = FrmMain ? FrmMain->findChild<TLiveMemo*>(QLatin1String(name)) : nullptr;
    return memo ? memo->text() : QString();
}

QString editText(const char* name)
{
    auto* edit = FrmMain ? FrmMain->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
    return edit ? edit->text() : QString();
}

} // namespace

void setRecordSaveChooser(RecordSaveChooser chooser) { g_chooser = std::move(chooser); }
void RecordLog::setStallTimeout(int ms) { g_stallMs = ms; }

RecordLog::RecordLog(QDialog* form, bool& running, uint16_t& request, const Design& design)
    : QObject(form), form_(form), running_(running), request_(request), design_(design)
{
    download = new QPushButton(QLatin1String(design.downloadCaption), form);
    download->setEnabled(false);
    amount = new TSpinEdit(form);
    amount->setBounds(1, design.amountMax);
    amount->setValueClamped(design.amountDefault);
    amount->setEnabled(false);
    label1 = new QLabel(QStringLiteral("Retrieving"), form);
    label1->setObjectName("Label1");
    label2 = new QLabel(QStringLiteral("Complete"), form);
    label2->setObjectName("Label2");
    bar = new QProgressBar(form);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);

    const QStringList& titles = *design.titles;
    grid = new QTableWidget(1, int(titles.size()), form);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setDefaultSectionSize(22);
    for (int c = 0; c < titles.size(); ++c)
        grid->setColumnWidth(c, qv::records::columnWidth(c));

    save = new QPushButton(QStringLiteral("Save"), form);
    connect(save, &QPushButton::clicked, this, &RecordLog::saveClicked);

    const std::array<QObject*, 5> named{download, amount, bar, grid, save};
    for (std::size_t i = 0; i < named.size(); ++i)
        named[i]->setObjectName(QLatin1String(design.names[i]));
    form->installEventFilter(this);
    // A window reply taken: the next step of this log's download.
    if (FrmComms)
        connect(FrmComms, &TFrmComms::replyTaken, this, [this](CommsMessType code) {
            if (code == design_.window.read && FrmDataHandler)
                windowTaken(FrmDataHandler->ModbusFuncRx0x03, *FrmComms);
        });

    download->setGeometry(8, 8, 110, 25);
    amount->setGeometry(126, 8, 70, 25);
    label1->setGeometry(210, 8, 66, 25);
    bar->setGeometry(280, 10, design.progressWidth, 21);
    label2->setGeometry(290 + design.progressWidth, 8, 220, 25);
}

bool RecordLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        layout(form_->width(), form_->height());
    return QObject::eventFilter(watched, event);
}

void RecordLog::layout(int width, int height)
{
    grid->setGeometry(8, 44, std::max(0, width - 50), std::max(0, height - 110));
    save->setGeometry(width - 110, 44 + grid->height() + 8, 75, 25);
}

void RecordLog::start()
{
    asked_ = amount->Value();
    grid->clearContents();
    grid->setRowCount(asked_);
    bar->setMaximum(asked_);
    bar->setValue(0);
    TRegisterImage& image = FrmDataHandler->ModbusFuncRx0x03;
    image.setU16(design_.window.number, NoRecord);
    image.setU16(design_.window.request, NoRecord);
    request_ = 1;
    progressText();
    label2->show();
    running_ = true;
    sinceRecord_.start();
}

void RecordLog::progressText()
{
    label2->setText(QLatin1String(design_.word) + QString::number(request_) + QStringLiteral(" of ")
                    + QString::number(asked_));
}

void RecordLog::setRow(uint16_t n, const QStringList& cells)
{
    if (n < 1 || n > grid->rowCount())
        return;
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
        if (QTableWidgetItem* item = grid->item(n - 1, c))
            item->setText(cells[c]);
        else
            grid->setItem(n - 1, c, new QTableWidgetItem(cells[c]));
    }
}

void RecordLog::advance()
{
    if (asked_ > request_)
        ++request_;
    else
        request_ = 0;
    if (request_ != 0) {
        progressText();
        bar->setValue(request_ - 1);
    }
}

void RecordLog::complete()
{
    bar->setValue(bar->maximum());
    label2->setText(QStringLiteral("Complete"));
    running_ = false;
}

void RecordLog::step(TRegisterImage& image, LinkEngine& link, bool soon)
{
    const RecordWindow& w = design_.window;
    const uint16_t n = image.u16(w.number);
    if (n == request_ && n < w.slotCount) {
        sinceRecord_.start();
        deliver(n, image.data() + w.record);
    }
    const bool write = image.u16(w.request) != request_;
    if (soon && running_) {
        // Two steps of the download to one other request: the live pages still refresh
        // (about every 2 s while a download runs) and the download keeps most of the line.
        const bool first = (++steps_ % 2) == 0;
        if (write)
            queueBehindNext(link, {w.write, w.read}, first);
        else
            queueBehindNext(link, {w.read}, first);
        return;
    }
    if (write)
        link.AddMessQue(w.write);
    link.AddMessQue(w.read);
}

void RecordLog::tick(TRegisterImage& image, LinkEngine& link)
{
    if (!running_)
        return;
    if (!waiting(link, design_.window.read))
        step(image, link, false);
    if (running_ && sinceRecord_.hasExpired(g_stallMs)) {
        // The relay keeps reporting another record than the one asked for.
        running_ = false;
        label2->setText(QStringLiteral("Download stopped: ") + QLatin1String(design_.noun) + ' '
                        + QString::number(request_) + QStringLiteral(" not received"));
    }
}

void RecordLog::windowTaken(TRegisterImage& image, LinkEngine& link)
{
    if (running_ && image.u16(design_.window.number) == request_)
        step(image, link, true);
}

std::vector<QStringList> RecordLog::gridLines() const
{
    std::vector<QStringList> lines{*design_.titles};
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            cells << (item ? item->text() : QString());
        }
        lines.push_back(cells);
    }
    return lines;
}

QFileDialog* RecordLog::saveDialog()
{
    // Made when first asked for: a file dialog watches its folder from the moment it
    // exists, and reads it again on every change there.
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(form_, QStringLiteral("Save"), QString(), dialogFilter(design_.saveFilter));
        saveDialog_->setObjectName(QLatin1String(design_.names[5]));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setDefaultSuffix(QStringLiteral("xls"));
        saveDialog_->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return saveDialog_;
}

void RecordLog::saveClicked()
{
    QString name;
    if (g_chooser)
        name = g_chooser(saveDialog());
    else if (saveDialog()->exec() == QDialog::Accepted)
        name = saveDialog()->selectedFiles().value(0);
    if (!name.isEmpty())
        exportTo(name);
}

bool RecordLog::exportTo(const QString& fileName)
{
    qv::records::ExportHeader h;
    h.productId = FrmDataHandler ? FrmDataHandler->ProductId : 0;
    h.serialNumber = memoText("memActPan_SerNo");
    h.unitId = editText("edDescUnitID");
    h.unitDescription = editText("edDescUnitDescription");
    h.relayDate = memoText("memActPan_Date");
    h.relayTime = memoText("memActPan_Time");
    h.pcNow = pcClockNow();  // once: the date and the time belong to one moment
    const QByteArray bytes = qv::records::exportFile(h, gridLines());

    const bool ok = textfile::writeAll(fileName, bytes, nullptr);
    if (!ok) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("File I/O error."),
                        QMessageBox::Ok, form_);
        box.exec();
    }
    return ok;
}
