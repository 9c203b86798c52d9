#pragma once
// KOF from a coordinate file (name, two plane coordinates, height, code per line,
// comma-separated): header and job lines, then one coordinate line per point.
#include "conversion/ConversionContext.h"
#include "conversion/KofFieldRules.h"
#include "platform/ByteSink.h"

#include <string>

namespace tavrelo {

class KofCoordinateWriter {
public:
    // coordinateOrder: 0 the file holds N-E-Z, 1 E-N-Z; the line always shows the
    // easting first.
    KofCoordinateWriter(const KofOptions& options, int coordinateOrder, const KofPointTable& table);

    // Writes the whole KOF text of the coordinate file input; lines that are no point
    // (ReadPointLine: leftOut) are skipped, and so are
    // lines marked cut short (cutShort, CutShortRecords.h). Returns 0 or the failure number
    // of the first failed read or write.
    int write(const std::string& input, ByteSink& out);
    const LeftOutPoints& leftOut() const { return m_leftOut; }
    const CutShortCount& cutShort() const { return m_cutShort; }
    // The names and codes of the last write cut to their columns.
    const CutNameCount& cutNames() const { return m_cutNames; }

private:
    const KofOptions& m_options;
    const KofPointTable& m_table;
    int m_coordinateOrder;
    LeftOutPoints m_leftOut;
    CutShortCount m_cutShort;
    CutNameCount m_cutNames;
};

void ConvertCoorToKOF(ConversionContext& context, const std::string& input, const std::string& output);

} // namespace tavrelo
