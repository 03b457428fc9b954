// Runs over the active parts list: delivery dates and the configuration check, item by item.
// Each item waits for its answer before the next starts, so the window stays usable and the user
// can cancel between items; what was written before a cancel stays.
#include "services/order_ids.h"
#include "session.h"

#include <QTimer>

namespace partscope {

namespace {

// Whether an item is still the one a run asked for: the user may edit, move or delete items while
// the answer is on its way. The columns the runs write do not count.
bool sameItem(const PartsListItem &a, const PartsListItem &b)
{
    for (int c = 0; c < kPartsListColumns; ++c) {
        const auto column = static_cast<PartsListColumn>(c);
        if (column != PartsListColumn::DelTime && column != PartsListColumn::Remarks &&
            column != PartsListColumn::LineNo && a[column] != b[column]) {
            return false;
        }
    }
    return true;
}

} // namespace

int Session::batchRowOf(int list, int row, const PartsListItem &asked) const
{
    const QList<PartsListItem> &items = m_partsLists[static_cast<std::size_t>(list)].items;
    if (row < items.size() && sameItem(items[row], asked)) {
        return row;
    }
    for (int other = 0; other < items.size(); ++other) {
        if (sameItem(items[other], asked)) {
            return other;
        }
    }
    return -1; // gone: the answer is dropped
}

bool Session::runPartsListDeliveryDates()
{
    const PartsList &list = m_partsLists[static_cast<std::size_t>(m_activePartsList)];
    if (m_batch || list.items.isEmpty() || services().busy()) {
        return false;
    }
    m_batch = BatchRun{false,
                       m_activePartsList,
                       0,
                       static_cast<int>(list.items.size()),
                       m_deliveryAnswer ? m_deliveryAnswer->second : text(TextId::ShippingDate),
                       list.items};
    // Room for a date, and for a price beside it when the customer box asks for prices.
    std::array<int, kPartsListColumns> widths = list.widths;
    const int zoom = m_settings.mainWindow.zoomFactor > 0 ? m_settings.mainWindow.zoomFactor : 12;
    widths[static_cast<std::size_t>(PartsListColumn::DelTime)] = zoom * (m_staffCustomer.customerBoxShown ? 15 : 9);
    setPartsListWidths(m_batch->list, widths);
    for (int row = 0; row < m_batch->count; ++row) {
        setPartsListText(m_batch->list, row, PartsListColumn::DelTime, QString());
    }
    Q_EMIT partsListRunProgress(m_batch->header, QStringLiteral("0/%1").arg(m_batch->count), true);
    QTimer::singleShot(0, this, &Session::batchStep);
    return true;
}

bool Session::runPartsListConfigurationCheck()
{
    const PartsList &list = m_partsLists[static_cast<std::size_t>(m_activePartsList)];
    if (m_batch || list.items.isEmpty() || services().busy()) {
        return false;
    }
    m_batch = BatchRun{true,      m_activePartsList, 0, static_cast<int>(list.items.size()), QStringLiteral("IC Check"),
                       list.items};
    for (int row = 0; row < m_batch->count; ++row) {
        setPartsListText(m_batch->list, row, PartsListColumn::Remarks, QString());
    }
    Q_EMIT partsListRunProgress(m_batch->header, QStringLiteral("1/%1").arg(m_batch->count), true);
    QTimer::singleShot(0, this, &Session::batchStep);
    return true;
}

void Session::cancelPartsListRun()
{
    // An answer on its way is still written; nothing after it is asked.
    if (m_batch) {
        m_batch->count = std::min(m_batch->count, m_batch->next);
        Q_EMIT partsListRunProgress(QString(), QString(), false);
        if (m_batchPause && m_batchPause->isActive()) {
            m_batchPause->stop();
            endBatch();
        }
    }
}

void Session::endBatch()
{
    if (!m_batch) {
        return;
    }
    m_batch.reset();
    Q_EMIT partsListRunProgress(QString(), QString(), false);
}

void Session::batchItemDone()
{
    if (m_batch) {
        ++m_batch->next;
        QTimer::singleShot(0, this, &Session::batchStep);
    }
}

void Session::batchStep()
{
    if (!m_batch) {
        return;
    }
    const int k = m_batch->next;
    if (k >= m_batch->count) {
        endBatch();
        return;
    }
    Q_EMIT partsListRunProgress(m_batch->header, QStringLiteral("%1/%2").arg(k + 1).arg(m_batch->count), true);
    if (!m_batch || k >= m_batch->count) { // cancelled on the way
        endBatch();
        return;
    }
    // The k-th item of the list as the run began, wherever it stands now; skipped when the user
    // deleted or changed it.
    const int row = batchRowOf(m_batch->list, k, m_batch->items[k]);
    if (row < 0) {
        batchItemDone();
        return;
    }
    if (m_batch->check) {
        checkBatchItem(row);
        return;
    }
    const PartsListItem item = m_partsLists[static_cast<std::size_t>(m_batch->list)].items[row];
    DeliveryQuery query;
    query.quantityText = item[PartsListColumn::Quantity];
    query.partNo = item[PartsListColumn::PartNo];
    query.xLengthText = item[PartsListColumn::Stroke];
    query.identCode2 = item[PartsListColumn::Id2];
    query.identCode1 = item[PartsListColumn::Id1];
    query.suppressPrice = priceSuppressedAt(k, m_staffCustomer);
    const int target = m_batch->list;
    const bool asked = fetchDeliveryText(query, [this, target, row, item](const ServiceText &shown) {
        if (shown.index() == 1) {
            // A service error ends the run at this item.
            endBatch();
            fail(std::get<1>(shown));
            return;
        }
        setPartsListText(target, batchRowOf(target, row, item), PartsListColumn::DelTime, std::get<0>(shown));
        batchItemDone();
    });
    if (!asked) {
        endBatch();
        fail(QStringLiteral("Another request is still running."));
    }
}

void Session::checkBatchItem(int row)
{
    const int target = m_batch->list;
    const PartsListItem item = m_partsLists[static_cast<std::size_t>(target)].items[row];
    const int id = list().idByPartNo(item[PartsListColumn::PartNo]);
    if (id < 0 || list().record(id).marker != QLatin1String("F")) {
        batchItemDone();
        return;
    }
    const auto remark = [this, target, row, item](const QString &text) {
        setPartsListText(target, batchRowOf(target, row, item), PartsListColumn::Remarks, text);
        batchItemDone();
    };
    CallXml call;
    call.orderCode1 = item[PartsListColumn::Id1].trimmed();
    call.orderCode2 = item[PartsListColumn::Id2].trimmed();
    const bool asked = services().send(
        jsonRequest(kCheckConsistencyPath, checkConsistencyBody(buildCallXml(call)), clientAgent()),
        [this, target, row, item, remark](const ServiceReply &reply) {
            const auto answer = reply.answered() ? parseCheckAnswer(reply.status, reply.statusText, reply.body)
                                                 : std::variant<ConfigurationAnswer, QString>(reply.transportError);
            if (answer.index() == 1) {
                remark(QStringLiteral("Server Error"));
                return;
            }
            const ConfigurationAnswer &checked = std::get<ConfigurationAnswer>(answer);
            if (!checked.success) {
                remark(QStringLiteral("Config. NOT OK"));
                return;
            }
            // The order-ID service is asked only after a pause, which a cancel cuts short.
            if (!m_batchPause) {
                m_batchPause = new QTimer(this);
                m_batchPause->setSingleShot(true);
            }
            m_batchPause->disconnect();
            connect(m_batchPause, &QTimer::timeout, this, [this, target, row, item, remark, checked] {
                const QByteArray body =
                    (QStringLiteral("{\"ITEMSXML\":\"") + escapeJsonText(checked.result) + QStringLiteral("\"}"))
                        .toUtf8();
                const bool sent =
                    services().send(jsonRequest(kItemsToOrderIdPath, body), [this, target, row, item, remark,
                                                                             checked](const ServiceReply &oidReply) {
                        if (!oidReply.answered() || oidReply.status != 200) {
                            remark(QStringLiteral("Server Error"));
                            return;
                        }
                        const auto oidAnswer = parseOrderIdAnswer(oidReply.body, QStringLiteral("OID"));
                        const OrderIdAnswer *oid = std::get_if<OrderIdAnswer>(&oidAnswer);
                        if (!oid) {
                            remark(QStringLiteral("Server Error"));
                            return;
                        }
                        const OrderIdResolution codes = readItemsXml(checked.result);
                        const CheckedRow before{item[PartsListColumn::PartNo], item[PartsListColumn::Id1],
                                                item[PartsListColumn::Id2], QString()};
                        const CheckedRow after =
                            checkedRow(before, codes.partNo, codes.orderCode1, codes.orderCode2, oid->result.trimmed());
                        // The remark first: it finds the item by the codes it was asked with.
                        remark(after.remarks);
                        const int at = batchRowOf(target, row, item);
                        setPartsListText(target, at, PartsListColumn::Id1, after.code1);
                        setPartsListText(target, at, PartsListColumn::Id2, after.code2);
                        setPartsListText(target, at, PartsListColumn::PartNo, after.partNo);
                    });
                if (!sent) {
                    remark(QStringLiteral("Server Error"));
                }
            });
            m_batchPause->start(m_checkPauseMs);
        });
    if (!asked) {
        remark(QStringLiteral("Server Error"));
    }
}

} // namespace partscope
