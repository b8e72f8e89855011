/*
 * Four durations go into one histogram, and the text it renders is searched for exact lines.
 * Bucket counts are cumulative, so the 30 ms sample first shows at 0.05 and stays in the larger
 * bounds.
 */
#include "server/latency_histogram.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::chrono_literals;

TEST(LatencyHistogram, CountsEachDurationInItsBucketAndBelowCumulatively) {
  server::LatencyHistogram histogram;
  histogram.Observe(100us);  // on a bound: in that bucket
  histogram.Observe(101us);
  histogram.Observe(30ms);
  histogram.Observe(5s);  // past every bound: +Inf only
  const std::string text = histogram.Samples("lexiquor_x_seconds", "http");
  // The sum is taken in microseconds: 100 + 101 + 30000 + 5000000 = 5030201, printed as 5.030201
  // seconds.
  for (const char* line : {
           "lexiquor_x_seconds_bucket{kind=\"http\",le=\"0.0001\"} 1\n",
           "lexiquor_x_seconds_bucket{kind=\"http\",le=\"0.00025\"} 2\n",
           "lexiquor_x_seconds_bucket{kind=\"http\",le=\"0.025\"} 2\n",
           "lexiquor_x_seconds_bucket{kind=\"http\",le=\"0.05\"} 3\n",
           "lexiquor_x_seconds_bucket{kind=\"http\",le=\"1\"} 3\n",
           "lexiquor_x_seconds_bucket{kind=\"http\",le=\"+Inf\"} 4\n",
           "lexiquor_x_seconds_sum{kind=\"http\"} 5.030201\n",
           "lexiquor_x_seconds_count{kind=\"http\"} 4\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}
