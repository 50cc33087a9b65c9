/*
 * Converts a dynamic value to a double by visiting the alternative it holds; only a text can fail.
 */
#include "shared/value.h"

#include "shared/runtime_error.h"
#include "shared/text.h"

double valueToDouble(const Value& v) {
    struct Visitor {
        double operator()(std::monostate) const { return 0; }
        double operator()(Fixed f) const { return f.toDouble(); }
        double operator()(double d) const { return d; }
        double operator()(qint32 i) const { return i; }
        double operator()(const QString& s) const {
            const auto d = parseWholeNumber(s);
            // "1,5" gives 1.5, but "5-3" throws where leadingNumber would return 5.
            if (!d) throw RuntimeError(rt::type_mismatch);
            return *d;
        }
    };
    return std::visit(Visitor{}, v);
}
