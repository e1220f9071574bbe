#include "records/recordlog.h"

#include <QDialog>
#include <QFileDialog>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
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
#include "records/eventview.h"
#include "records/faultsview.h"
#include "widgets/controls.h"
#include "widgets/livememo.h"
#include "widgets/stringgrid.h"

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
    grid->setWordWrap(false);
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setDefaultSectionSize(std::max(22, grid->fontMetrics().height() + 8));
    // The titles and a few rows at least.
    grid->setMinimumHeight(header->sizeHint().height() + 5 * grid->verticalHeader()->defaultSectionSize() + 20);
    // The designed widths are the least; a title wider than its column widens it.
    widest_.assign(std::size_t(titles.size()), 0);
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    for (int c = 0; c < titles.size(); ++c)
        grid->setColumnWidth(c, std::max(qv::records::columnWidth(c),
                                         header->fontMetrics().horizontalAdvance(titles[c]) + headerMargin));

    save = new QPushButton(QStringLiteral("Save"), form);
    connect(save, &QPushButton::clicked, this, &RecordLog::saveClicked);

    const std::array<QObject*, 5> named{download, amount, bar, grid, save};
    for (std::size_t i = 0; i < named.size(); ++i)
        named[i]->setObjectName(QLatin1String(design.names[i]));
    // A window reply taken: the next step of this log's download.
    if (FrmComms)
        connect(FrmComms, &TFrmComms::replyTaken, this, [this](CommsMessType code) {
            if (code == design_.window.read && FrmDataHandler)
                windowTaken(FrmDataHandler->ModbusFuncRx0x03, *FrmComms);
        });

    // The download row above the grid, the Save button below it at the right. The designed
    // sizes are the least; the texts decide the rest. The progress text keeps room for the
    // longest it can show, so the row does not move when it changes.
    download->setMinimumSize(110, 25);
    amount->setMinimumWidth(70);
    bar->setMinimumWidth(design.progressWidth);
    save->setMinimumSize(75, 25);
    // Enter in the count field does not start a download.
    download->setAutoDefault(false);
    save->setAutoDefault(false);
    const QString last = QString::number(design.amountMax);
    int progressWidth = 0;
    for (const QString& text :
         {QStringLiteral("Download stopped: ") + QLatin1String(design.noun) + ' ' + last + QStringLiteral(" not received"),
          QStringLiteral("Download stopped: request refused at ") + QLatin1String(design.noun) + ' ' + last,
          QLatin1String(design.word) + last + QStringLiteral(" of ") + last})
        progressWidth = std::max(progressWidth, label2->fontMetrics().horizontalAdvance(text));
    label2->setMinimumWidth(progressWidth + 4);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(download);
    top->addWidget(amount);
    top->addSpacing(6);
    top->addWidget(label1);
    top->addWidget(bar);
    top->addSpacing(6);
    top->addWidget(label2);
    top->addStretch(1);
    saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(save);
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addLayout(top);
    outer->addWidget(grid, 1);
    outer->addLayout(saveRow);
}

void RecordLog::start()
{
    asked_ = amount->Value();
    received_ = 0;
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
        fitColumn(c, cells[c]);
    }
    received_ = std::max<int>(received_, n);
}

void RecordLog::fitColumn(int column, const QString& text)
{
    int& widest = widest_[std::size_t(column)];
    const int w = cellWidthFor(grid, text);
    if (w <= widest)
        return;
    widest = w;
    if (grid->columnWidth(column) < w)
        grid->setColumnWidth(column, w);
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

void RecordLog::ended(const QString& text)
{
    running_ = false;
    label2->setText(text);
    // Only the records that came stay in the grid: the rows cleared for the others go.
    grid->setRowCount(received_);
}

void RecordLog::stop(const QString& why)
{
    if (!running_)
        return;
    if (request_ == 0) {
        complete();
        return;
    }
    ended(QStringLiteral("Download stopped: ") + why + QStringLiteral(" at ") + QLatin1String(design_.noun) + ' '
          + QString::number(request_));
}

void stopRecordDownloads(const QString& why)
{
    if (frmEventView)
        frmEventView->log().stop(why);
    if (FrmFaultView)
        FrmFaultView->log().stop(why);
}

void RecordLog::step(TRegisterImage& image, LinkEngine& link, bool soon)
{
    const RecordDownload& w = design_.window;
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
        ended(QStringLiteral("Download stopped: ") + QLatin1String(design_.noun) + ' ' + QString::number(request_)
              + QStringLiteral(" not received"));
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
    for (int r = 0; r < received_ && r < grid->rowCount(); ++r) {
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
    RecordExportFile h;
    h.productId = FrmDataHandler ? FrmDataHandler->ProductId : 0;
    h.serialNumber = memoText("memActPan_SerNo");
    h.unitId = editText("edDescUnitID");
    h.unitDescription = editText("edDescUnitDescription");
    h.relayDate = memoText("memActPan_Date");
    h.relayTime = memoText("memActPan_Time");
    h.pcNow = pcClockNow();  // once: the date and the time belong to one moment
    h.lines = gridLines();
    const QByteArray bytes = h.bytes();

    const bool ok = textfile::writeAll(fileName, bytes, nullptr);
    if (!ok) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("File I/O error."),
                        QMessageBox::Ok, form_);
        box.exec();
    }
    return ok;
}
