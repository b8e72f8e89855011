#pragma once

#include <string>

#include "base/time/date_time.h"

// The device's long date and long time forms (Japanese): "2024年3月5日" and "9:05:07".
std::string LongDateText(const base::DateTime& time);
std::string LongTimeText(const base::DateTime& time);
