#pragma once

#include "data/chart_file.h"

namespace quorrel {

// Restores ChartRecordBuffer when a walk over the chart file ends, however it
// ends, so the pages read the same buffer with or without the walk.
class KeptChartBuffer {
 public:
  explicit KeptChartBuffer(ChartFile& charts)
      : charts_(charts), kept_(charts.ChartRecordBuffer()) {}
  ~KeptChartBuffer() { charts_.ChartRecordBuffer() = kept_; }
  KeptChartBuffer(const KeptChartBuffer&) = delete;
  KeptChartBuffer& operator=(const KeptChartBuffer&) = delete;

 private:
  ChartFile& charts_;
  ChartRecord kept_;
};

}  // namespace quorrel
