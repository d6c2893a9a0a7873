/*
 * Assembles by string concatenation the JSON argument object of one calculation; the norms of the
 * first two periods and the issued counts depend on the sex passed in.
 */
#pragma once
// The benchmark's input: a 30-year career (1995..2024) of 10 periods crossing both decree dates,
// with issued counts for most items of the officer's sex.
#include <string>

#include "velort/allowance/catalogue.hpp"

namespace velort::allowance::bench {

// The value goes into the text unescaped and only its first letter selects items, so pass a plain
// "M" or "F"; anything but "F" gets the men's junior norm.
inline std::string careerJson(const std::string& gender) {
  const bool f = gender == "F";
  const char* junior = f ? "4" : "3";
  std::string periods = std::string(R"([)") +
      R"({"id":1,"start":"1995-03-01","end":"1998-08-31","norm":)" + junior + R"(},)" +
      R"({"id":2,"start":"1998-09-01","end":"2001-12-31","norm":)" + junior + R"(,"withWeapon":true},)" +
      R"({"id":3,"start":"2002-01-01","end":"2005-06-30","norm":2},)" +
      R"({"id":4,"start":"2005-07-01","end":"2008-03-31","norm":2,"withWeapon":true},)" +
      R"({"id":5,"start":"2008-04-01","end":"2011-09-30","norm":2},)" +
      R"({"id":6,"start":"2011-10-01","end":"2014-12-31","norm":2},)" +
      R"({"id":7,"start":"2015-01-01","end":"2018-06-30","norm":21},)" +
      R"({"id":8,"start":"2018-07-01","end":"2020-12-31","norm":21,"withWeapon":true},)" +
      R"({"id":9,"start":"2021-01-01","end":"2022-12-31","norm":21},)" +
      R"({"id":10,"start":"2023-01-01","end":"2024-12-31","norm":21}])";
  std::string totals = "{";
  int n = 0;
  for (const Item& it : items()) {
    if (it.gender != gender[0]) continue;
    // n counts matching items only, so the comma starts with the second one. Counts spread over
    // 3..42 in catalogue order: the first item gets 3, the second 10, the seventh 3 + 42 % 40 = 5.
    totals += std::string(n ? "," : "") + "\"" + std::string(it.id) + "\":" + std::to_string(3 + (n * 7) % 40);
    ++n;
  }
  totals += "}";
  return R"({"periods":)" + periods + R"(,"gender":")" + gender + R"(","climateZone":"2","itemTotals":)" + totals +
         R"(,"customPrices":{},"dismissalGroup":"V","dismissalDate":"2024-12-31"})";
}

}  // namespace velort::allowance::bench
