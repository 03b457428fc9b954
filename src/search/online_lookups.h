#pragma once

#include <QString>

#include <optional>

namespace partscope {

// Online steps of the search. The network implementations live with the service clients;
// the search only depends on these interfaces.

struct OrderIdResolution
{
    QString partNo;
    QString orderCode1;
    QString orderCode2;
    QString hubValue;
};

class OrderIdResolver
{
public:
    virtual ~OrderIdResolver() = default;
    // nullopt: the service failed (the search stops asking for this session).
    virtual std::optional<OrderIdResolution> ResolveOrderId(const QString &orderId) = 0;
};

struct ProductKeyAnswer
{
    QString partNo;    // ROW/@PARTNO_ of the answer, empty when the key is unknown
    QString inputKey1; // Main_InputProductKey/@Value
    QString inputKey2; // Main_Input2ProductKey/@Value
};

class ProductKeyLookup
{
public:
    virtual ~ProductKeyLookup() = default;
    // nullopt on any error or a status other than 200.
    virtual std::optional<ProductKeyAnswer> lookup(const QString &productKey) = 0;
};

class LiveOrderCodeCheck
{
public:
    virtual ~LiveOrderCodeCheck() = default;
    // Checks order code text ("code1" or "code1<TAB>code2"); on success returns the part number
    // and the checked codes.
    struct Result
    {
        QString partNo;
        QString orderCode1;
        QString orderCode2;
    };
    virtual std::optional<Result> check(const QString &orderCodes) = 0;
};

} // namespace partscope
