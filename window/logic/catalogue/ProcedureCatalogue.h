#pragma once

#include <QStringList>

// The procedures the calculator service knows, in the order that gives each its code:
// the service identifies a procedure by its 1-based position here, so never reorder.
namespace ProcedureCatalogue {

const QStringList &entries();

// The code a list row stands for: row + 1, so "no row" (-1) gives 0.
int codeForRow(int row);

} // namespace ProcedureCatalogue
