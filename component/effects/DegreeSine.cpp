#include "component/effects/DegreeSine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trelvix {

namespace {

// The sine in extended precision, computed in software step by step as the GNU C library
// computes its extended sine sinl on x86-64 (the x87 format), so that every angle gives the
// very bits that the frames have always been made of, on any processor: the argument is
// reduced by pi/2 with 2/pi in 24-bit pieces in double precision (53 bits), then the sine or
// cosine of what is left comes from a polynomial near 0 or from a table of sines and cosines
// at 0.1484375 + j/128 and a short polynomial around them, every step rounded to 64 bits.
// That sine is not always the correctly rounded one; following its steps reproduces it where
// it is not as well. tools/sine_constants.py works out every constant below from its
// definition; the sine test checks the whole against the hardware on x86-64.

constexpr int Double = TExtended::DoubleDigits;

// pi and 1/180, each the nearest 64-bit value.
constexpr TExtended Pi{false, 1, 0xC90FDAA22168C235};
constexpr TExtended PerHalfTurn{false, -8, 0xB60B60B60B60B60B};

constexpr TExtended One{false, 0, 0x8000000000000000};
constexpr TExtended TableStart{false, -3, 0x9800000000000000};   // 0.1484375, where the table begins
constexpr TExtended TableOrigin{false, -3, 0x9400000000000000};  // 0.1484375 - 1/256
constexpr TExtended Tiny{false, -33, 0x8000000000000000};        // 2^-33

struct TSineCosine {
    TExtended CosHigh, CosLow, SinHigh, SinLow;  // each value, then what is left of it
};

constexpr std::uint32_t TwoOverPi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041,
    0xFE5163, 0xABDEBB, 0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C,
    0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41,
};
constexpr TExtended HalfPiPieces[] = {
    {false, 0, 0xC90FDA0000000000}, {false, -24, 0xA221680000000000},
    {false, -48, 0xC234C40000000000}, {false, -72, 0xC6628B0000000000},
    {false, -96, 0x80DC1C0000000000}, {false, -120, 0xD129020000000000},
    {false, -145, 0x9C11140000000000}, {false, -169, 0xCF98E80000000000},
};
constexpr TSineCosine Table[] = {
    {{false, -1, 0xFD2F5320E1B79021}, {true, -66, 0xC9644BA0CE10C6AB},
     {false, -3, 0x977142F255C47436}, {false, -68, 0xBC3E8847EA1C67AD}},
    {{false, -1, 0xFCE1A053E621438B}, {false, -66, 0xDAC18EDD188B7E15},
     {false, -3, 0x9F598962EB365A90}, {true, -68, 0xA665264D1BC1535E}},
    {{false, -1, 0xFC8FFA01BA680741}, {false, -66, 0xFC0B2C561B3FBE40},
     {false, -3, 0xA73F526E2F93D995}, {true, -68, 0xC49AA7F1A07DECB6}},
    {{false, -1, 0xFC3A6170F767AC73}, {false, -66, 0xBAC7B3353A873C3B},
     {false, -3, 0xAF227E7D09379521}, {false, -68, 0xEF3E701D928A4A96}},
    {{false, -1, 0xFBE0D7F7FEF11E71}, {true, -66, 0xAB788EA81612B750},
     {false, -3, 0xB702EE02D26A5FFF}, {true, -69, 0xCB1722E072462085}},
    {{false, -1, 0xFB835EFCF670DD2D}, {true, -68, 0xC80C36DCB408AF61},
     {false, -3, 0xBEE0817DD795A8AD}, {false, -68, 0xB50E23C97C2B12C4}},
    {{false, -1, 0xFB21F7F5C156696B}, {false, -73, 0xAC1FE28AC5FD7667},
     {false, -3, 0xC6BB1977D54A1DBE}, {false, -71, 0xBB3A688D59C4C91C}},
    {{false, -1, 0xFABCA467FB3CB8F2}, {true, -67, 0xBE583F89C5731487},
     {false, -3, 0xCE9296867618919C}, {false, -68, 0x87B016226FA7D28A}},
    {{false, -1, 0xFA5365E8F1D3CA28}, {true, -66, 0x83C494512A3364D0},
     {false, -3, 0xD666D94BD03B2667}, {false, -68, 0xF895052642B0EF0B}},
    {{false, -1, 0xF9E63E1D9E8B6F6F}, {false, -67, 0xB8A5AEB96D7B6704},
     {false, -3, 0xDE37C276E30CCB38}, {false, -69, 0xD2B53D865582E452}},
    {{false, -1, 0xF9752EBA9FFF6B99}, {true, -66, 0xF7A82A4A9F56AD9A},
     {false, -3, 0xE60532C4144D14F3}, {true, -70, 0xD09BC87C6B2B990A}},
    {{false, -1, 0xF90039843324F9B9}, {false, -66, 0x8082D833096D97DA},
     {false, -3, 0xEDCF0AFDAD2E7D9A}, {false, -69, 0xEF9499C81F0D9651}},
    {{false, -1, 0xF887604E2C39DBB2}, {false, -69, 0xE4EC5825059A78A0},
     {false, -3, 0xF5952BFC572D15E8}, {false, -69, 0xFCA854698ABA3304}},
    {{false, -1, 0xF80AA4FBEF750BA8}, {true, -66, 0xF859868D40D60EB8},
     {false, -3, 0xFD5776A798ABB5D4}, {false, -68, 0x9DEBDC7351E8B1AF}},
    {{false, -1, 0xF78A098069792DAB}, {true, -66, 0x86C237B4DC9074B3},
     {false, -2, 0x828AE5FB28AADCC9}, {true, -69, 0xC29DFD8EC7722B84}},
    {{false, -1, 0xF7058FDE0788DFC8}, {false, -70, 0xB71FD10F13C9E84A},
     {false, -2, 0x866806779B21ACC1}, {true, -67, 0xC28324F8AD1EEEB9}},
    {{false, -1, 0xF67D3A26AF7D07AA}, {false, -66, 0x97ADA855F1800D00},
     {false, -2, 0x8A430D54A6EF5641}, {false, -67, 0xEFC9493D4B8E81AA}},
    {{false, -1, 0xF5F10A7BB77D3DFA}, {false, -69, 0xC1DA8B5784278328},
     {false, -2, 0x8E1BEB2635C3B28C}, {false, -70, 0xEDFC1B9FE8FFC637}},
    {{false, -1, 0xF561030DDD7A7896}, {false, -69, 0xEA9F4A32C6521555},
     {false, -2, 0x91F29088D579AD62}, {true, -69, 0x80334EFF185E4D91}},
    {{false, -1, 0xF4CD261D3E6C15BB}, {false, -67, 0xDA721D618C34AB00},
     {false, -2, 0x95C6EE21F5A4F915}, {false, -67, 0xA7133E5B00D466E7}},
    {{false, -1, 0xF43575F94D4F6B27}, {false, -67, 0xBD7EDDAC534A992B},
     {false, -2, 0x9998F4A024FC3BC2}, {true, -67, 0xD252FCF3F4E6B821}},
    {{false, -1, 0xF399F500C9E9FD38}, {true, -66, 0xA2CD51B384A8EF12},
     {false, -2, 0x9D6894BB4E9EC004}, {false, -70, 0xF554121E0E69C511}},
    {{false, -1, 0xF2FAA5A1B74E82FD}, {false, -66, 0xC3F40BF22EE701D2},
     {false, -2, 0xA135BF34F734B41F}, {true, -68, 0xE3AB82E2CFAF335F}},
    {{false, -1, 0xF2578A595224DD2E}, {false, -66, 0xD7F45D65F3398CEA},
     {false, -2, 0xA50064D879E90304}, {false, -67, 0xEE9AEC23AB20B082}},
    {{false, -1, 0xF1B0A5B406B526D9}, {true, -66, 0xF275402A46E5E467},
     {false, -2, 0xA8C8767B453BD367}, {true, -67, 0xA3AA8443C3334130}},
    {{false, -1, 0xF105FA4D66B607A6}, {false, -66, 0xFA89C084E4A40887},
     {false, -2, 0xAC8DE4FD17ACB97C}, {false, -67, 0xE97587FC195C8A44}},
    {{false, -1, 0xF0578AD01EDE7080}, {true, -66, 0xB8C7EC4728CF6A02},
     {false, -2, 0xB050A1483C3BA8D9}, {true, -73, 0x9FD15DBB32444032}},
    {{false, -1, 0xEFA559F5EC3AEC3A}, {false, -66, 0x9D6066324F145A84},
     {false, -2, 0xB4109C51C6BFB44F}, {true, -69, 0x9202444AACE28B31}},
    {{false, -1, 0xEEEF6A879146AF0C}, {true, -70, 0xC8D42BA2BEA7E584},
     {false, -2, 0xB7CDC719D012AA85}, {false, -67, 0xF053BA76834D9210}},
    {{false, -1, 0xEE35BF5CCAC89053}, {true, -67, 0xC9B889232CB16E07},
     {false, -2, 0xBB8812ABB2109E91}, {false, -67, 0xA519D68926379761}},
    {{false, -1, 0xED785B5C44741B45}, {true, -66, 0xD8752868C598EBD6},
     {false, -2, 0xBF3F701E436A6C94}, {true, -67, 0xEF36AFD6BC774EB4}},
    {{false, -1, 0xECB7417B8D4EE3FF}, {true, -67, 0xF21516FE3156DC38},
     {false, -2, 0xC2F3D094134A4B15}, {true, -67, 0xFC592814C7F06B68}},
    {{false, -1, 0xEBF274BF0BDA4F62}, {false, -66, 0x88FCAD4126C4CF32},
     {false, -2, 0xC6A5253BA4C97A89}, {false, -67, 0x80BA9D98C9762AA3}},
    {{false, -1, 0xEB29F839F201FD14}, {true, -66, 0x8D90D2FB0DD2B0E2},
     {false, -2, 0xCA535F4FAA36252C}, {false, -67, 0xC7B065F02A102847}},
    {{false, -1, 0xEA5DCF0E30CF03E7}, {true, -66, 0xD1221E9C27B35D41},
     {false, -2, 0xCDFE701740288214}, {true, -68, 0xE32E6FA7AE02D015}},
    {{false, -1, 0xE98DFC6C6BE031E6}, {false, -69, 0xDD3089CBDD18A75B},
     {false, -2, 0xD1A648E628664F2E}, {false, -67, 0xEF1C4AF313337712}},
    {{false, -1, 0xE8BA8393ECA7821B}, {true, -66, 0xB5384F96DC93DFDD},
     {false, -2, 0xD54ADB1D0493B69D}, {false, -67, 0xD829D87F8FE79567}},
    {{false, -1, 0xE7E367D2956CFB17}, {true, -66, 0x92ABDC357CC65FF5},
     {false, -2, 0xD8EC182990B0B4A4}, {true, -67, 0x90B2E67D464EB54E}},
    {{false, -1, 0xE708AC84D4172A3E}, {false, -67, 0x9CDD98884D0A7850},
     {false, -2, 0xDC89F186DD621439}, {true, -69, 0xAD2F6C3FF0B2B846}},
    {{false, -1, 0xE62A551594B970A7}, {false, -66, 0xE162BA83A981C908},
     {false, -2, 0xE02458BD8A05191A}, {true, -73, 0xCC540B02CBF333C8}},
    {{false, -1, 0xE54864FE33E8575D}, {true, -66, 0xA81485E3461C9CAF},
     {false, -2, 0xE3BB3F63FE8CEF0A}, {false, -67, 0xEB2E5C2A7D9CA71C}},
    {{false, -1, 0xE462DFC670D421AB}, {false, -67, 0xF468564048A3C51B},
     {false, -2, 0xE74E971EA528F6D0}, {false, -68, 0xDD7B494759FD810C}},
    {{false, -1, 0xE379C9045F29D518}, {true, -67, 0xEDFDD56DA0F7EA13},
     {false, -2, 0xEADE51A023B30A51}, {false, -67, 0x9129D7F0A71DE6F6}},
    {{false, -1, 0xE28D245C58BAEF72}, {false, -67, 0x89788CAAF000F10E},
     {false, -2, 0xEE6A60A994E4D21B}, {true, -67, 0xCE47A38099865318}},
    {{false, -1, 0xE19CF580EEEC046B}, {true, -66, 0xBD7BA0B16FF02621},
     {false, -2, 0xF1F2B60AC153477B}, {true, -68, 0x9042133F11E39CF7}},
    {{false, -1, 0xE0A94032DBEA7CEE}, {true, -66, 0x8444C4BA0A0A4CF5},
     {false, -2, 0xF57743A2582F7F44}, {true, -67, 0x9B43C9B027C8499A}},
    {{false, -1, 0xDFB20840F3A9B36F}, {false, -66, 0xF5C58A2A6851216C},
     {false, -2, 0xF8F7FB5E27CBDA2E}, {false, -67, 0x84BE29D496FEC44F}},
    {{false, -1, 0xDEB7518814A7A932}, {true, -66, 0x8866EE7DEC657C76},
     {false, -2, 0xFC74CF3B55E4B8CF}, {true, -68, 0xD5EA1A5FEB97B4DF}},
    {{false, -1, 0xDDB91FF318799173}, {true, -66, 0x85B75A5EB8EEC15D},
     {false, -2, 0xFFEDB14697ABD1F5}, {true, -67, 0xACDA2DF492BA9884}},
    {{false, -1, 0xDCB7777AC4207051}, {false, -66, 0xD1E63C7D6F019D39},
     {false, -1, 0x81B149CE34CAA5A5}, {true, -68, 0xCD78397B01594AAC}},
    {{false, -1, 0xDBB25C25B8260C15}, {true, -69, 0x91843671366E48F4},
     {false, -1, 0x8369B434A372DA7F}, {true, -66, 0x946EB1C039263C3F}},
    {{false, -1, 0xDAA9D20860827064}, {true, -71, 0x86B8FD85EA859B34},
     {false, -1, 0x852010F4F0800521}, {false, -67, 0xDE2F6375851D4F42}},
    {{false, -1, 0xD99DDD44E44A43D5}, {true, -67, 0xAD717049AB7EFBE4},
     {false, -1, 0x86D45935AB396CB5}, {true, -68, 0xDEF0BEE908D58655}},
    {{false, -1, 0xD88E820B1526311E}, {true, -67, 0xAA78410FCF9596B2},
     {false, -1, 0x88868625B4E1DBB2}, {false, -67, 0xC4CC404CC08949C8}},
    {{false, -1, 0xD77BC4985E93A608}, {true, -67, 0xD89E5D1BE510E510},
     {false, -1, 0x8A3690FC5BFC11C0}, {true, -66, 0xD5943B18CAF5DA17}},
    {{false, -1, 0xD665A937B4EF2B1F}, {false, -66, 0xDAA375ADB3114883},
     {false, -1, 0x8BE472F9776D809B}, {true, -69, 0xD477E8EDBC29C299}},
    {{false, -1, 0xD54C3441844897FD}, {true, -66, 0xE0F581F3541C8B2D},
     {false, -1, 0x8D902565817EE784}, {true, -66, 0xC863865DAFF3FDCD}},
    {{false, -1, 0xD42F6A1B9F0168CE}, {true, -69, 0xFCE3D09C3726CFB2},
     {false, -1, 0x8F39A191B2BA6123}, {true, -66, 0xB80B617C54B80058}},
    {{false, -1, 0xD30F4F392C357AB0}, {false, -66, 0xCC38BF514FB364CC},
     {false, -1, 0x90E0E0D81CA67879}, {false, -66, 0xD992591D518502B8}},
    {{false, -1, 0xD1EBE81A95EE752E}, {false, -66, 0x9144D79A65ADD246},
     {false, -1, 0x9285DC9BC45DD9EA}, {false, -67, 0xF40915EF33967106}},
    {{false, -1, 0xD0C5394D77222819}, {false, -66, 0xBC4AE6D806AE8E10},
     {false, -1, 0x94288E48BD0335FC}, {false, -66, 0x838997A524092F52}},
    {{false, -1, 0xCF9B476C897C25C6}, {true, -66, 0x80315E45819EE2A1},
     {false, -1, 0x95C8EF544210EC0C}, {true, -66, 0xDC76C85AABEC2F5D}},
    {{false, -1, 0xCE6E171F92F2E27F}, {false, -67, 0xC8894C9FB110376C},
     {false, -1, 0x9766F93CD18413A7}, {true, -66, 0xAA07C607207AEA89}},
    {{false, -1, 0xCD3DAD1B5328A2E4}, {false, -66, 0xB3F327E9EA211034},
     {false, -1, 0x9902A58A45E27BED}, {false, -66, 0xD0825684D6CEBDAA}},
    {{false, -1, 0xCC0A0E21709883A4}, {true, -73, 0xFF6EE1EE5F811C43},
     {false, -1, 0x9A9BEDCDF01B38DA}, {true, -66, 0xD81850FBF0FC43AE}},
    {{false, -1, 0xCAD33F00658FE5E8}, {false, -67, 0x812EF03CE99A839B},
     {false, -1, 0x9C32CBA2B14156EF}, {false, -70, 0xA4AD89F0AF32394D}},
    {{false, -1, 0xC99944936CF48C89}, {false, -68, 0x8FFC9FF3259EEDBD},
     {false, -1, 0x9DC738AD14204E69}, {true, -66, 0xCA74FA5E0F4FB34E}},
    {{false, -1, 0xC85C23C26ED7B6F0}, {false, -68, 0xA77AA3623C94B411},
     {false, -1, 0x9F592E9B66A9CF90}, {false, -66, 0xD478F54782033309}},
    {{false, -1, 0xC71BE181ECD6875D}, {true, -68, 0xE92D4F52FE19AEFC},
     {false, -1, 0xA0E8A725D33C828C}, {false, -68, 0x8FD287ECF4D0AFFF}},
    {{false, -1, 0xC5D882D2EE48030C}, {false, -66, 0xF80FA51D303C6901},
     {false, -1, 0xA2759C0E79C35582}, {false, -66, 0xA4F8656ABEA80B83}},
    {{false, -1, 0xC4920CC2EC38FB89}, {false, -68, 0xD9C413ED844427E3},
     {false, -1, 0xA400072188ACF49D}, {true, -67, 0xA53A31F687F1F2E4}},
    {{false, -1, 0xC348846BBD363134}, {true, -66, 0xE003A802C45D8FCC},
     {false, -1, 0xA587E23555BB0808}, {false, -66, 0xDA05738CC59BA526}},
    {{false, -1, 0xC1FBEEF380E4FFDD}, {false, -66, 0xB4C27D90E45EC880},
     {false, -1, 0xA70D272A76A8D4B7}, {true, -67, 0x97C4DBE3B5122DD2}},
    {{false, -1, 0xC0AC518C8B6AE711}, {true, -66, 0x8B90B8228DE69D4A},
     {false, -1, 0xA88FCFEBD9A8DD48}, {true, -68, 0xE861C48830EDE337}},
    {{false, -1, 0xBF59B17550A44068}, {false, -66, 0xEB2D252CACF9E7C7},
     {false, -1, 0xAA0FD66EDDB92123}, {false, -67, 0xB0A14834E446E281}},
    {{false, -1, 0xBE0413F84F2A771C}, {false, -66, 0xC2928D51197E9B44},
     {false, -1, 0xAB8D34B36ACD9872}, {false, -68, 0x8769A1F632EBF1D7}},
    {{false, -1, 0xBCAB7E6BFB2A14AA}, {true, -66, 0x9DBA7516B912826D},
     {false, -1, 0xAD07E4C409D08C50}, {true, -66, 0xB8ADF5089EA7B68F}},
    {{false, -1, 0xBB4FF632A908F73F}, {true, -67, 0xFAB9F18D1899B12C},
     {false, -1, 0xAE7FE0B5FC786B2E}, {true, -66, 0xD323C52A1D7EB6EF}},
    {{false, -1, 0xB9F180BA77DD0751}, {false, -66, 0xC51C26B52A105320},
     {false, -1, 0xAFF522A954F2BA17}, {true, -67, 0x988408EFA4730286}},
    {{false, -1, 0xB890237D3BB3C285}, {true, -66, 0x93D6BF58DFD280BE},
     {false, -1, 0xB167A4C90D63C424}, {false, -66, 0x99EA9276F98477A8}},
    {{false, -1, 0xB72BE40067AAF2C0}, {false, -66, 0xA1B7B6F42987AFAA},
     {false, -1, 0xB2D7614B1F3AAA25}, {true, -67, 0x834A477D62078D70}},
    {{false, -1, 0xB5C4C7D4F7DAE916}, {true, -66, 0xA70F266169CB6CE6},
     {false, -1, 0xB44452709A597529}, {false, -70, 0xB226ECA8694B3A22}},
    {{false, -1, 0xB45AD4975B1294CB}, {true, -67, 0x8D6CC2FC4DC37566},
     {false, -1, 0xB5AE7285BC10CF51}, {false, -66, 0xAEA708FD1F16F462}},
};
constexpr TExtended SineNearZero[] = {
    {true, -3, 0xAAAAAAAAAAAAAAAB},
    {false, -7, 0x8888888888888889},
    {true, -13, 0xD00D00D00D00D00D},
    {false, -19, 0xB8EF1D2AB6399C7D},
    {true, -26, 0xD7322B3FAA270B64},
    {false, -33, 0xB092309D408A402A},
    {true, -41, 0xD73F9EAD779863DE},
    {false, -49, 0xCA8808AD55FC3D67},
};
constexpr TExtended CosineNearZero[] = {
    {true, -1, 0x8000000000000000},
    {false, -5, 0xAAAAAAAAAAAAAAAB},
    {true, -10, 0xB60B60B60B60B60B},
    {false, -16, 0xD00D00D00D00D00D},
    {true, -22, 0x93F27DBBC4FAD541},
    {false, -29, 0x8F76C77FC40E8F49},
    {true, -37, 0xC9CBA4B49154B00F},
    {false, -45, 0xD72FC0CBE5E6E57C},
};
constexpr TExtended SineOfRest[] = {
    {true, -3, 0xAAAAAAAAAAAAAAAB},
    {false, -7, 0x8888888888888889},
    {true, -13, 0xD00D00D00D00D00D},
    {false, -19, 0xB8EF1D2AB6320635},
    {true, -26, 0xD73227748623EE39},
};
constexpr TExtended CosineOfRestMinusOne[] = {
    {true, -1, 0x8000000000000000},
    {false, -5, 0xAAAAAAAAAAAAAAAB},
    {true, -10, 0xB60B60B60B60B60B},
    {false, -16, 0xD00D00D00CF7016E},
    {true, -22, 0x93F27AEE731BE586},
};

// c[0] + z × (c[1] + z × (... + z × c[n - 1])), each step rounded.
template <std::size_t N>
TExtended Horner(const TExtended (&c)[N], const TExtended& z, std::size_t from = 0)
{
    TExtended sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > from;)
        sum = c[i] + z * sum;
    return sum;
}

// The sine and cosine of l (|l| <= 1/256): l × (1 + z × S(z)) and z × C(z), z = l × l.
struct TSmallSineCosine {
    TExtended Sine, CosineMinusOne;
};

TSmallSineCosine SmallSineCosine(const TExtended& l)
{
    const TExtended z = l * l;
    return {l * (One + z * Horner(SineOfRest, z)), z * Horner(CosineOfRestMinusOne, z)};
}

// The table's row for a >= 0.1484375, and a's distance h from it.
struct TTableSpot {
    const TSineCosine* Row;
    TExtended Start;  // 0.1484375 + index / 128
};

TTableSpot TableSpot(const TExtended& a)
{
    const std::int64_t index = (a - TableOrigin).Scaled(7).Truncated();
    return {&Table[index], TableStart + TExtended::FromInteger(index).Scaled(-7)};
}

// The sine of x + y for |x| <= pi/4 (y, what the reduction left below x, counts where
// `withRest`).
TExtended KernelSine(const TExtended& x, const TExtended& y, bool withRest)
{
    const TExtended a = x.Abs();
    if (a < TableStart) {
        if (a < Tiny)
            return x;
        const TExtended z = x * x;
        return x + x * (z * Horner(SineNearZero, z));
    }
    const TTableSpot spot = TableSpot(a);
    const TExtended l = withRest ? (x.Negative() ? -y : y) - (spot.Start - a) : a - spot.Start;
    const TSmallSineCosine small = SmallSineCosine(l);
    const TSineCosine& row = *spot.Row;
    const TExtended sine = row.SinHigh + ((row.SinLow + row.SinHigh * small.CosineMinusOne) + row.CosHigh * small.Sine);
    return x.Negative() ? -sine : sine;
}

// The cosine of x + y for |x| <= pi/4.
TExtended KernelCosine(TExtended x, TExtended y)
{
    if (x.Negative()) {
        x = -x;
        y = -y;
    }
    if (x < TableStart) {
        if (x < Tiny)
            return One;
        const TExtended z = x * x;
        return One + z * Horner(CosineNearZero, z);
    }
    const TTableSpot spot = TableSpot(x);
    const TExtended l = y - (spot.Start - x);
    const TSmallSineCosine small = SmallSineCosine(l);
    const TSineCosine& row = *spot.Row;
    return row.CosHigh + (row.CosLow - (row.SinHigh * small.Sine - row.CosHigh * small.CosineMinusOne));
}

// x - n × pi/2 as Head + Tail, and n mod 8, for 0 < x < 2^26 with x above pi/4 or so.
struct TReduced {
    int Quadrant = 0;
    TExtended Head, Tail;
};

// The reduction works on x's 64 mantissa bits in three pieces of 24 and on 2/pi in pieces of
// 24, all products and carries exact in integers; what is left is multiplied by pi/2 in
// pieces and summed in double precision.
TReduced Reduce(const TExtended& x)
{
    constexpr int Pieces = 3;       // of x
    constexpr int First = 4;        // the pieces of the product worked out at first, less one
    constexpr int Most = 20;        // room for the pieces added where the first ones cancel
    constexpr std::int64_t Piece = std::int64_t{1} << 24;
    const std::uint64_t m = x.Mantissa();
    const std::int64_t tx[Pieces] = {static_cast<std::int64_t>(m >> 40), static_cast<std::int64_t>((m >> 16) & 0xFFFFFF),
                                      static_cast<std::int64_t>((m << 8) & 0xFFFFFF)};
    // x = (tx[0] + tx[1] 2^-24 + tx[2] 2^-48) × 2^e0; below 2^26 the product's whole part
    // starts within the first piece of 2/pi.
    int q0 = x.Exponent() - 23 - 24;  // the exponent of the product's piece 0
    // f[i]: the piece of 2/pi that piece i of the product starts from (0 before the first).
    std::array<std::int64_t, Most + Pieces> f{};
    std::array<std::int64_t, Most> q{};
    std::array<std::int64_t, Most> iq{};
    auto product = [&](int i) {
        f[static_cast<std::size_t>(Pieces - 1 + i)] = i >= 0 ? TwoOverPi[i] : 0;
        std::int64_t sum = 0;
        for (int j = 0; j < Pieces; ++j)
            sum += tx[j] * f[static_cast<std::size_t>(Pieces - 1 + i - j)];
        q[static_cast<std::size_t>(i)] = sum;
    };
    for (int i = 0; i <= First; ++i)
        product(i);

    int jz = First;
    int n = 0;
    bool negative = false;
    std::int64_t fraction = 0;  // the product's fraction, in units of 2^q0
    for (;;) {
        // Carries from the last piece to the first; iq[i] holds piece jz - i.
        std::int64_t z = q[static_cast<std::size_t>(jz)];
        for (int i = 0, j = jz; j > 0; ++i, --j) {
            const std::int64_t carry = z >> 24;
            iq[static_cast<std::size_t>(i)] = z - carry * Piece;
            z = q[static_cast<std::size_t>(j - 1)] + carry;
        }
        const int shift = -q0;  // z × 2^q0: the whole part mod 8 and the fraction
        n = static_cast<int>((z >> shift) & 7);
        fraction = z & ((std::int64_t{1} << shift) - 1);
        negative = fraction >= (std::int64_t{1} << (shift - 1));
        if (negative) {  // the fraction is at least 1/2: the nearer quadrant is the next one
            ++n;
            bool carry = false;
            for (int i = 0; i < jz; ++i) {
                const std::int64_t piece = iq[static_cast<std::size_t>(i)];
                if (!carry) {
                    if (piece != 0) {
                        carry = true;
                        iq[static_cast<std::size_t>(i)] = Piece - piece;
                    }
                } else {
                    iq[static_cast<std::size_t>(i)] = Piece - 1 - piece;
                }
            }
            fraction = (std::int64_t{1} << shift) - fraction - (carry ? 1 : 0);
        }
        if (fraction != 0)
            break;
        std::int64_t later = 0;  // the pieces added after the first ones
        for (int i = jz - 1; i >= First; --i)
            later |= iq[static_cast<std::size_t>(i)];
        if (later != 0)
            break;
        // All of the first pieces cancelled: more pieces of 2/pi are needed.
        int more = 1;
        while (iq[static_cast<std::size_t>(First - more)] == 0)
            ++more;
        if (jz + more >= Most - 1)  // more than 2/pi's pieces at hand: beyond every argument in use
            break;
        for (int i = jz + 1; i <= jz + more; ++i)
            product(i);
        jz += more;
    }
    // The fraction as the next piece(s); without one, the pieces end at the last one not 0.
    if (fraction == 0) {
        --jz;
        q0 -= 24;
        while (iq[static_cast<std::size_t>(jz)] == 0) {
            --jz;
            q0 -= 24;
        }
    } else if (fraction >= Piece) {
        iq[static_cast<std::size_t>(jz)] = fraction & (Piece - 1);
        ++jz;
        q0 += 24;
        iq[static_cast<std::size_t>(jz)] = fraction >> 24;
    } else {
        iq[static_cast<std::size_t>(jz)] = fraction;
    }
    // The pieces as numbers, then each term of their product with pi/2 in pieces.
    TExtended pieces[Most];
    for (int i = jz; i >= 0; --i)
        pieces[i] = TExtended::FromInteger(iq[static_cast<std::size_t>(i)]).Scaled(q0 - 24 * (jz - i));
    TExtended terms[Most];
    constexpr int HalfPiCount = First;
    for (int i = jz; i >= 0; --i) {
        TExtended sum;
        for (int k = 0; k <= HalfPiCount && k <= jz - i; ++k)
            sum = TExtended::Add(sum, TExtended::Multiply(HalfPiPieces[k], pieces[i + k], Double), Double);
        terms[jz - i] = sum;
    }
    // Head and tail in double precision, then in extended.
    TExtended head;
    for (int i = jz; i >= 0; --i)
        head = TExtended::Add(head, terms[i], Double);
    TExtended tail = TExtended::Subtract(terms[0], head, Double);
    for (int i = 1; i <= jz; ++i)
        tail = TExtended::Add(tail, terms[i], Double);
    if (negative) {
        head = -head;
        tail = -tail;
    }
    TReduced reduced;
    reduced.Quadrant = n & 7;
    reduced.Head = head + tail;
    reduced.Tail = tail - (reduced.Head - head);
    return reduced;
}

} // namespace

TExtended DegreeRadians(std::int32_t angle)
{
    return TExtended::FromInteger(angle) * Pi * PerHalfTurn;
}

TExtended ExtendedSine(const TExtended& x)
{
    if (x.Negative())
        return -ExtendedSine(-x);
    // Up to about pi/4 (the first 32 bits of the mantissa at most those of pi/4) directly.
    if (x.IsZero() || x.Exponent() < -1 || (x.Exponent() == -1 && (x.Mantissa() >> 32) <= 0xC90FDAA2))
        return KernelSine(x, TExtended(), false);
    const TReduced r = Reduce(x);
    switch (r.Quadrant & 3) {
    case 0: return KernelSine(r.Head, r.Tail, true);
    case 1: return KernelCosine(r.Head, r.Tail);
    case 2: return -KernelSine(r.Head, r.Tail, true);
    default: return -KernelCosine(r.Head, r.Tail);
    }
}

TExtended ExtendedDegreeSine(std::int32_t angle)
{
    return ExtendedSine(DegreeRadians(angle));
}

std::int64_t ScaleDegreeSine(std::int64_t scale, const TExtended& sine)
{
    return (TExtended::FromInteger(scale) * sine).RoundedHalfEven();
}

namespace {

// The extended sine costs a few hundred nanoseconds, and successive frames of an animation
// ask for nearly the same angles again, so the values are remembered by angle (per thread,
// as every paint runs on one thread), together with the last scaled and rounded value asked
// for. A remembered value is the very same number, so a hit changes no result.
struct Entry {
    std::int32_t Angle = 0;
    bool Known = false;
    bool ScaledKnown = false;
    TExtended Sine;
    std::int64_t Scale = 0;
    std::int64_t Scaled = 0;
};

// A power of two, so that an angle's slot is its low bits.
constexpr std::size_t Slots = 4096;

std::vector<Entry>& Entries()
{
    thread_local std::vector<Entry> entries;  // taken only by threads that draw these effects
    if (entries.empty())
        entries.resize(Slots);
    return entries;
}

std::int64_t RememberedScaledSine(std::vector<Entry>& entries, std::int64_t scale, std::int32_t angle)
{
    Entry& entry = entries[static_cast<std::uint32_t>(angle) & (Slots - 1)];
    if (entry.Known && entry.Angle == angle) {
        if (entry.ScaledKnown && entry.Scale == scale)
            return entry.Scaled;
    } else {
        entry.Angle = angle;
        entry.Sine = ExtendedDegreeSine(angle);
        entry.Known = true;
    }
    entry.Scale = scale;
    entry.Scaled = ScaleDegreeSine(scale, entry.Sine);
    entry.ScaledKnown = true;
    return entry.Scaled;
}

// The last run of ScaledDegreeSines: its first angle, its step and scale, and its values.
struct TLastRun {
    bool Known = false;
    std::int64_t Scale = 0;
    std::int32_t Angle = 0, Step = 0;
    std::vector<std::int64_t> Values;
};

} // namespace

std::int64_t ScaledDegreeSine(std::int64_t scale, std::int32_t angle)
{
    return RememberedScaledSine(Entries(), scale, angle);
}

void ScaledDegreeSines(std::int64_t scale, std::int32_t angle, std::int32_t step, std::size_t count,
                       std::int64_t* out)
{
    // Successive frames ask for runs that overlap the one before, moved on by a few steps (the
    // ribbon and the wave advance by Steps angles a frame): the run asked for last is kept (per
    // thread, as the memo above), and where the new run starts on one of its angles its values
    // are copied over, only the angles beyond it looked up. They are the very same numbers.
    thread_local TLastRun last;
    std::size_t known = 0;
    if (last.Known && last.Scale == scale && last.Step == step && step != 0) {
        // The new run starts m steps into the last one where angle - last.Angle (wrapping) is
        // m × step.
        const std::uint32_t size = step > 0 ? static_cast<std::uint32_t>(step) : 0u - static_cast<std::uint32_t>(step);
        const std::uint32_t gone = step > 0 ? static_cast<std::uint32_t>(angle) - static_cast<std::uint32_t>(last.Angle)
                                            : static_cast<std::uint32_t>(last.Angle) - static_cast<std::uint32_t>(angle);
        const std::size_t m = gone / size;
        if (gone % size == 0 && m < last.Values.size()) {
            known = std::min(count, last.Values.size() - m);
            std::copy_n(last.Values.begin() + static_cast<std::ptrdiff_t>(m), known, out);
        }
    }
    std::vector<Entry>& entries = Entries();
    std::int32_t a = WrapAngle(angle, static_cast<std::int32_t>(static_cast<std::uint32_t>(step) * known));
    for (std::size_t i = known; i < count; ++i) {
        out[i] = RememberedScaledSine(entries, scale, a);
        a = WrapAngle(a, step);
    }
    last.Known = true;
    last.Scale = scale;
    last.Step = step;
    last.Angle = angle;
    last.Values.assign(out, out + count);
}

} // namespace trelvix
