// The player tests play into a null sink: every sound output of Debian's GStreamer
// plug-ins is ranked out of automatic choice, so the player's automatic sink falls back
// to a sink that throws the samples away at the pace of the clock.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool NullSink = [] {
    qputenv("GST_PLUGIN_FEATURE_RANK",
        "pulsesink:NONE,alsasink:NONE,osssink:NONE,oss4sink:NONE,jackaudiosink:NONE,pipewiresink:NONE,openalsink:NONE");
    return true;
}();

}
