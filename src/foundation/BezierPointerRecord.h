// The archive record of a path held through a shared pointer, laid out as the archive library lays
// out a shared pointer: a class record of version 1 holding the path's pointer. Every owner of a
// shared path (motion paths, block and curve outlines, print arrows) writes through this one record
// type, so the class header is written once per archive, as other builds expect. Paths are not
// tracked, so every stored pointer reads back as a path of its own.
#pragma once

#include <memory>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/Bezier.h"
#include "platform/CreatedByArchive.h"

struct BezierPointerRecord
{
    std::shared_ptr<Bezier>* path = nullptr;

    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        const Bezier* raw = path->get();
        ar << raw;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        Bezier* raw = nullptr;
        ar >> raw;
        // A damaged object id can name something that is not a path read for this record.
        if (raw != nullptr && !CreatedByArchive::Claim(raw))
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                    "BezierPointerRecord");
        path->reset(raw);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_IMPLEMENTATION(BezierPointerRecord, boost::serialization::object_class_info)
BOOST_CLASS_VERSION(BezierPointerRecord, 1)
BOOST_CLASS_TRACKING(BezierPointerRecord, boost::serialization::track_never)
