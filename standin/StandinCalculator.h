#pragma once

#include "HttpExchange.h"

// The stand-in's answers: the start date plus the day count in plain calendar days. It is for
// development and tests only and says so in every procedure text it returns.
namespace StandinCalculator {

HttpResponse answer(const HttpRequest &request);

} // namespace StandinCalculator
