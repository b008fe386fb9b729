#include "store/StoreAlbumURL.h"

#include <gtest/gtest.h>

namespace decant {
namespace {

struct Admission {
    const char* text;
    StoreURLCheck check;
};

void PrintTo(const Admission& admission, std::ostream* out) {
    *out << '"' << admission.text << '"';
}

class StoreURLAdmission : public testing::TestWithParam<Admission> {};

TEST_P(StoreURLAdmission, admitsOnlySecureStoreAddresses) {
    const StoreAlbumURL album = admitStoreAlbumURL(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(album.check, GetParam().check);
    EXPECT_EQ(album.url.isValid(), album.admitted());
    EXPECT_FALSE(describeStoreURLCheck(album.check).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoreURLAdmission,
    testing::Values(
        Admission{"https://itunes.apple.com/us/album/x/id123?i=4", StoreURLCheck::Admitted},
        Admission{"https://itunes.apple.com:8443/any/path#frag", StoreURLCheck::Admitted},
        Admission{"https://itunes.apple.com", StoreURLCheck::Admitted},
        Admission{"https://music.apple.com/us/album/blue/1440833098", StoreURLCheck::Admitted},
        Admission{"http://music.apple.com/us/album/blue/1440833098", StoreURLCheck::NotSecure},
        Admission{"https://apple.com/us/album/blue/1440833098", StoreURLCheck::NotStoreHost},
        // The URL parser lower-cases scheme and host.
        Admission{"HTTPS://ITUNES.APPLE.COM/album", StoreURLCheck::Admitted},
        Admission{"http://itunes.apple.com/us/album/x", StoreURLCheck::NotSecure},
        Admission{"ftp://itunes.apple.com/", StoreURLCheck::NotSecure},
        Admission{"https://example.com/us/album/x", StoreURLCheck::NotStoreHost},
        Admission{"https://itunes.apple.com.example.com/", StoreURLCheck::NotStoreHost},
        Admission{"https://music.itunes.apple.com/", StoreURLCheck::NotStoreHost},
        Admission{"https://itunes.apple.com./", StoreURLCheck::NotStoreHost},
        Admission{"https:itunes.apple.com/album", StoreURLCheck::NotStoreHost},
        Admission{"https://user@itunes.apple.com/album", StoreURLCheck::HasUserInfo},
        Admission{"https://user:secret@itunes.apple.com/album", StoreURLCheck::HasUserInfo},
        Admission{"https://:secret@itunes.apple.com/album", StoreURLCheck::HasUserInfo},
        Admission{"https://itunes.apple.com@example.com/", StoreURLCheck::NotStoreHost},
        Admission{"https://itunes.apple.com/us/album/name@3x", StoreURLCheck::Admitted},
        Admission{"", StoreURLCheck::NotAURL},
        Admission{"itunes.apple.com", StoreURLCheck::NotAURL},
        Admission{" https://itunes.apple.com/album", StoreURLCheck::NotAURL},
        Admission{"https://itunes.apple.com/an album", StoreURLCheck::NotAURL},
        Admission{"https://itunes.apple.com:99999/", StoreURLCheck::NotAURL},
        Admission{"https://[itunes.apple.com/", StoreURLCheck::NotAURL}));

struct Identity {
    const char* url;
    const char* albumId;
    const char* storefront;
};

void PrintTo(const Identity& identity, std::ostream* out) {
    *out << identity.url;
}

class StoreAlbumIdentityOf : public testing::TestWithParam<Identity> {};

TEST_P(StoreAlbumIdentityOf, isTheLastSegmentsDigitsAndTheTwoLetterFirstSegment) {
    const StoreAlbumIdentity identity = albumIdentityOf(QUrl(GetParam().url));
    EXPECT_EQ(identity.albumId, GetParam().albumId);
    EXPECT_EQ(identity.storefront, GetParam().storefront);
}

INSTANTIATE_TEST_SUITE_P(
    Links, StoreAlbumIdentityOf,
    testing::Values(
        Identity{"https://music.apple.com/gb/album/blue/1440833098", "1440833098", "gb"},
        Identity{"https://itunes.apple.com/us/album/blue/id1440833098?i=1440833099&uo=4",
                 "1440833098", "us"},
        Identity{"https://music.apple.com/DE/album/1440833098/", "1440833098", "de"},
        Identity{"https://music.apple.com/album/blue/1440833098", "1440833098", "us"},
        Identity{"https://music.apple.com/us/album/blue", "", "us"},
        Identity{"https://music.apple.com/usa/album/blue/id14408x", "", "us"},
        Identity{"https://itunes.apple.com", "", "us"}));

} // namespace
} // namespace decant
