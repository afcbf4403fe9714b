// SPDX-License-Identifier: MIT
#include "cty/entity_zone_table.h"

namespace bazvik {
namespace {

// Every entity of cty.dat, in its order. Where a country's zones would pick a zone by the
// entity's position that few of its stations keep, or the entity lies outside every country,
// the zone is named. Choices beyond tzdata's own:
//  - uninhabited places without a zone of their own take the fixed offset cty.dat gives them
//    (Etc/GMT+12 is UTC-12: tzdata's Etc names count the other way round);
//  - Guantanamo Bay, ITU HQ and United Nations HQ keep the clocks of those who staff them;
//  - Kosovo has no zone.tab line of its own and keeps Belgrade's time.
constexpr EntityZoneRow kEntityZones[] = {
    {"1A", "", "Europe/Rome"},            // Sov Mil Order of Malta
    {"1S", "", "Asia/Manila"},            // Spratly Islands
    {"3A", "MC", ""},                     // Monaco
    {"3B6", "MU", ""},                    // Agalega & St. Brandon
    {"3B8", "MU", ""},                    // Mauritius
    {"3B9", "MU", ""},                    // Rodriguez Island
    {"3C", "GQ", ""},                     // Equatorial Guinea
    {"3C0", "GQ", ""},                    // Annobon Island
    {"3D2", "FJ", ""},                    // Fiji
    {"3D2/c", "FJ", ""},                  // Conway Reef
    {"3D2/r", "FJ", ""},                  // Rotuma Island
    {"3DA", "SZ", ""},                    // Kingdom of Eswatini
    {"3V", "TN", ""},                     // Tunisia
    {"3W", "VN", ""},                     // Vietnam
    {"3X", "GN", ""},                     // Guinea
    {"3Y/b", "", "Etc/GMT-1"},            // Bouvet
    {"3Y/p", "AQ", ""},                   // Peter 1 Island
    {"4J", "AZ", ""},                     // Azerbaijan
    {"4L", "GE", ""},                     // Georgia
    {"4O", "ME", ""},                     // Montenegro
    {"4S", "LK", ""},                     // Sri Lanka
    {"4U1I", "", "Europe/Zurich"},        // ITU HQ
    {"4U1U", "", "America/New_York"},     // United Nations HQ
    {"4U1V", "AT", ""},                   // Vienna Intl Ctr
    {"4W", "TL", ""},                     // Timor - Leste
    {"4X", "IL", ""},                     // Israel
    {"5A", "LY", ""},                     // Libya
    {"5B", "CY", ""},                     // Cyprus
    {"5H", "TZ", ""},                     // Tanzania
    {"5N", "NG", ""},                     // Nigeria
    {"5R", "MG", ""},                     // Madagascar
    {"5T", "MR", ""},                     // Mauritania
    {"5U", "NE", ""},                     // Niger
    {"5V", "TG", ""},                     // Togo
    {"5W", "WS", ""},                     // Samoa
    {"5X", "UG", ""},                     // Uganda
    {"5Z", "KE", ""},                     // Kenya
    {"6W", "SN", ""},                     // Senegal
    {"6Y", "JM", ""},                     // Jamaica
    {"7O", "YE", ""},                     // Yemen
    {"7P", "LS", ""},                     // Lesotho
    {"7Q", "MW", ""},                     // Malawi
    {"7X", "DZ", ""},                     // Algeria
    {"8P", "BB", ""},                     // Barbados
    {"8Q", "MV", ""},                     // Maldives
    {"8R", "GY", ""},                     // Guyana
    {"9A", "HR", ""},                     // Croatia
    {"9G", "GH", ""},                     // Ghana
    {"9H", "MT", ""},                     // Malta
    {"9J", "ZM", ""},                     // Zambia
    {"9K", "KW", ""},                     // Kuwait
    {"9L", "SL", ""},                     // Sierra Leone
    {"9M2", "MY", ""},                    // West Malaysia
    {"9M6", "MY", ""},                    // East Malaysia
    {"9N", "NP", ""},                     // Nepal
    {"9Q", "CD", ""},                     // Dem. Rep. of the Congo
    {"9U", "BI", ""},                     // Burundi
    {"9V", "SG", ""},                     // Singapore
    {"9X", "RW", ""},                     // Rwanda
    {"9Y", "TT", ""},                     // Trinidad & Tobago
    {"A2", "BW", ""},                     // Botswana
    {"A3", "TO", ""},                     // Tonga
    {"A4", "OM", ""},                     // Oman
    {"A5", "BT", ""},                     // Bhutan
    {"A6", "AE", ""},                     // United Arab Emirates
    {"A7", "QA", ""},                     // Qatar
    {"A9", "BH", ""},                     // Bahrain
    {"AP", "PK", ""},                     // Pakistan
    {"BS7", "", "Asia/Manila"},           // Scarborough Reef
    {"BV", "TW", ""},                     // Taiwan
    {"BV9P", "TW", ""},                   // Pratas Island
    {"BY", "CN", "Asia/Shanghai"},        // China
    {"C2", "NR", ""},                     // Nauru
    {"C3", "AD", ""},                     // Andorra
    {"C5", "GM", ""},                     // The Gambia
    {"C6", "BS", ""},                     // Bahamas
    {"C9", "MZ", ""},                     // Mozambique
    {"CE", "CL", ""},                     // Chile
    {"CE0X", "CL", ""},                   // San Felix & San Ambrosio
    {"CE0Y", "CL", ""},                   // Easter Island
    {"CE0Z", "CL", ""},                   // Juan Fernandez Islands
    {"CE9", "AQ", "Antarctica/McMurdo"},  // Antarctica
    {"CM", "CU", ""},                     // Cuba
    {"CN", "MA", ""},                     // Morocco
    {"CP", "BO", ""},                     // Bolivia
    {"CT", "PT", ""},                     // Portugal
    {"CT3", "PT", ""},                    // Madeira Islands
    {"CU", "PT", ""},                     // Azores
    {"CX", "UY", ""},                     // Uruguay
    {"CY0", "CA", ""},                    // Sable Island
    {"CY9", "CA", ""},                    // St. Paul Island
    {"D2", "AO", ""},                     // Angola
    {"D4", "CV", ""},                     // Cape Verde
    {"D6", "KM", ""},                     // Comoros
    {"DL", "DE", ""},                     // Fed. Rep. of Germany
    {"DU", "PH", ""},                     // Philippines
    {"E3", "ER", ""},                     // Eritrea
    {"E4", "PS", ""},                     // Palestine
    {"E5/n", "CK", ""},                   // North Cook Islands
    {"E5/s", "CK", ""},                   // South Cook Islands
    {"E6", "NU", ""},                     // Niue
    {"E7", "BA", ""},                     // Bosnia-Herzegovina
    {"EA", "ES", ""},                     // Spain
    {"EA6", "ES", ""},                    // Balearic Islands
    {"EA8", "ES", ""},                    // Canary Islands
    {"EA9", "ES", ""},                    // Ceuta & Melilla
    {"EI", "IE", ""},                     // Ireland
    {"EK", "AM", ""},                     // Armenia
    {"EL", "LR", ""},                     // Liberia
    {"EP", "IR", ""},                     // Iran
    {"ER", "MD", ""},                     // Moldova
    {"ES", "EE", ""},                     // Estonia
    {"ET", "ET", ""},                     // Ethiopia
    {"EU", "BY", ""},                     // Belarus
    {"EX", "KG", ""},                     // Kyrgyzstan
    {"EY", "TJ", ""},                     // Tajikistan
    {"EZ", "TM", ""},                     // Turkmenistan
    {"F", "FR", ""},                      // France
    {"FG", "GP", ""},                     // Guadeloupe
    {"FH", "YT", ""},                     // Mayotte
    {"FJ", "BL", ""},                     // St. Barthelemy
    {"FK", "NC", ""},                     // New Caledonia
    {"FK/c", "NC", ""},                   // Chesterfield Islands
    {"FM", "MQ", ""},                     // Martinique
    {"FO", "PF", ""},                     // French Polynesia
    {"FO/a", "PF", ""},                   // Austral Islands
    {"FO/c", "", "Etc/GMT+8"},            // Clipperton Island
    {"FO/m", "PF", ""},                   // Marquesas Islands
    {"FP", "PM", ""},                     // St. Pierre & Miquelon
    {"FR", "RE", ""},                     // Reunion Island
    {"FS", "MF", ""},                     // St. Martin
    {"FT/g", "", "Indian/Reunion"},       // Glorioso Islands
    {"FT/j", "", "Indian/Mayotte"},       // Juan de Nova, Europa
    {"FT/t", "", "Indian/Reunion"},       // Tromelin Island
    {"FT/w", "TF", ""},                   // Crozet Island
    {"FT/x", "TF", ""},                   // Kerguelen Islands
    {"FT/z", "TF", ""},                   // Amsterdam & St. Paul Is.
    {"FW", "WF", ""},                     // Wallis & Futuna Islands
    {"FY", "GF", ""},                     // French Guiana
    {"G", "GB", ""},                      // England
    {"GD", "IM", ""},                     // Isle of Man
    {"GI", "GB", ""},                     // Northern Ireland
    {"GJ", "JE", ""},                     // Jersey
    {"GM", "GB", ""},                     // Scotland
    {"GM/s", "GB", ""},                   // Shetland Islands
    {"GU", "GG", ""},                     // Guernsey
    {"GW", "GB", ""},                     // Wales
    {"H4", "SB", ""},                     // Solomon Islands
    {"H40", "SB", ""},                    // Temotu Province
    {"HA", "HU", ""},                     // Hungary
    {"HB", "CH", ""},                     // Switzerland
    {"HB0", "LI", ""},                    // Liechtenstein
    {"HC", "EC", ""},                     // Ecuador
    {"HC8", "EC", ""},                    // Galapagos Islands
    {"HH", "HT", ""},                     // Haiti
    {"HI", "DO", ""},                     // Dominican Republic
    {"HK", "CO", ""},                     // Colombia
    {"HK0/a", "CO", ""},                  // San Andres & Providencia
    {"HK0/m", "CO", ""},                  // Malpelo Island
    {"HL", "KR", ""},                     // Republic of Korea
    {"HP", "PA", ""},                     // Panama
    {"HR", "HN", ""},                     // Honduras
    {"HS", "TH", ""},                     // Thailand
    {"HV", "VA", ""},                     // Vatican City
    {"HZ", "SA", ""},                     // Saudi Arabia
    {"I", "IT", ""},                      // Italy
    {"IG9", "IT", ""},                    // African Italy
    {"IS", "IT", ""},                     // Sardinia
    {"IT9", "IT", ""},                    // Sicily
    {"J2", "DJ", ""},                     // Djibouti
    {"J3", "GD", ""},                     // Grenada
    {"J5", "GW", ""},                     // Guinea-Bissau
    {"J6", "LC", ""},                     // St. Lucia
    {"J7", "DM", ""},                     // Dominica
    {"J8", "VC", ""},                     // St. Vincent
    {"JA", "JP", ""},                     // Japan
    {"JD/m", "JP", ""},                   // Minami Torishima
    {"JD/o", "JP", ""},                   // Ogasawara
    {"JT", "MN", ""},                     // Mongolia
    {"JW", "SJ", ""},                     // Svalbard
    {"JW/b", "SJ", ""},                   // Bear Island
    {"JX", "SJ", ""},                     // Jan Mayen
    {"JY", "JO", ""},                     // Jordan
    {"K", "US", ""},                      // United States
    {"KG4", "", "America/New_York"},      // Guantanamo Bay
    {"KH0", "MP", ""},                    // Mariana Islands
    {"KH1", "", "Etc/GMT+12"},            // Baker & Howland Islands
    {"KH2", "GU", ""},                    // Guam
    {"KH3", "", "Pacific/Honolulu"},      // Johnston Island
    {"KH4", "UM", "Pacific/Midway"},      // Midway Island
    {"KH5", "", "Etc/GMT+11"},            // Palmyra & Jarvis Islands
    {"KH6", "US", "Pacific/Honolulu"},    // Hawaii
    {"KH7K", "", "Pacific/Honolulu"},     // Kure Island
    {"KH8", "AS", ""},                    // American Samoa
    {"KH8/s", "AS", ""},                  // Swains Island
    {"KH9", "UM", "Pacific/Wake"},        // Wake Island
    {"KL", "US", "America/Anchorage"},    // Alaska
    {"KP1", "", "America/Jamaica"},       // Navassa Island
    {"KP2", "VI", ""},                    // US Virgin Islands
    {"KP4", "PR", ""},                    // Puerto Rico
    {"KP5", "PR", ""},                    // Desecheo Island
    {"LA", "NO", ""},                     // Norway
    {"LU", "AR", ""},                     // Argentina
    {"LX", "LU", ""},                     // Luxembourg
    {"LY", "LT", ""},                     // Lithuania
    {"LZ", "BG", ""},                     // Bulgaria
    {"OA", "PE", ""},                     // Peru
    {"OD", "LB", ""},                     // Lebanon
    {"OE", "AT", ""},                     // Austria
    {"OH", "FI", ""},                     // Finland
    {"OH0", "AX", ""},                    // Aland Islands
    {"OJ0", "AX", ""},                    // Market Reef
    {"OK", "CZ", ""},                     // Czech Republic
    {"OM", "SK", ""},                     // Slovak Republic
    {"ON", "BE", ""},                     // Belgium
    {"OX", "GL", "America/Nuuk"},         // Greenland
    {"OY", "FO", ""},                     // Faroe Islands
    {"OZ", "DK", ""},                     // Denmark
    {"P2", "PG", ""},                     // Papua New Guinea
    {"P4", "AW", ""},                     // Aruba
    {"P5", "KP", ""},                     // DPR of Korea
    {"PA", "NL", ""},                     // Netherlands
    {"PJ2", "CW", ""},                    // Curacao
    {"PJ4", "BQ", ""},                    // Bonaire
    {"PJ5", "BQ", ""},                    // Saba & St. Eustatius
    {"PJ7", "SX", ""},                    // Sint Maarten
    {"PY", "BR", "America/Sao_Paulo"},    // Brazil
    {"PY0F", "BR", ""},                   // Fernando de Noronha
    {"PY0S", "", "America/Noronha"},      // St. Peter & St. Paul
    {"PY0T", "", "America/Noronha"},      // Trindade & Martim Vaz
    {"PZ", "SR", ""},                     // Suriname
    {"R1FJ", "", "Europe/Moscow"},        // Franz Josef Land
    {"S0", "EH", ""},                     // Western Sahara
    {"S2", "BD", ""},                     // Bangladesh
    {"S5", "SI", ""},                     // Slovenia
    {"S7", "SC", ""},                     // Seychelles
    {"S9", "ST", ""},                     // Sao Tome & Principe
    {"SM", "SE", ""},                     // Sweden
    {"SP", "PL", ""},                     // Poland
    {"ST", "SD", ""},                     // Sudan
    {"SU", "EG", ""},                     // Egypt
    {"SV", "GR", ""},                     // Greece
    {"SV/a", "GR", ""},                   // Mount Athos
    {"SV5", "GR", ""},                    // Dodecanese
    {"SV9", "GR", ""},                    // Crete
    {"T2", "TV", ""},                     // Tuvalu
    {"T30", "KI", ""},                    // Western Kiribati
    {"T31", "KI", ""},                    // Central Kiribati
    {"T32", "KI", ""},                    // Eastern Kiribati
    {"T33", "KI", ""},                    // Banaba Island
    {"T5", "SO", ""},                     // Somalia
    {"T7", "SM", ""},                     // San Marino
    {"T8", "PW", ""},                     // Palau
    {"TA", "TR", ""},                     // Asiatic Turkey
    {"TA1", "TR", ""},                    // European Turkey
    {"TF", "IS", ""},                     // Iceland
    {"TG", "GT", ""},                     // Guatemala
    {"TI", "CR", ""},                     // Costa Rica
    {"TI9", "CR", ""},                    // Cocos Island
    {"TJ", "CM", ""},                     // Cameroon
    {"TK", "FR", ""},                     // Corsica
    {"TL", "CF", ""},                     // Central African Republic
    {"TN", "CG", ""},                     // Republic of the Congo
    {"TR", "GA", ""},                     // Gabon
    {"TT", "TD", ""},                     // Chad
    {"TU", "CI", ""},                     // Cote d'Ivoire
    {"TY", "BJ", ""},                     // Benin
    {"TZ", "ML", ""},                     // Mali
    {"UA", "RU", "Europe/Moscow"},        // European Russia
    {"UA2", "RU", ""},                    // Kaliningrad
    {"UA9", "RU", ""},                    // Asiatic Russia
    {"UK", "UZ", ""},                     // Uzbekistan
    {"UN", "KZ", ""},                     // Kazakhstan
    {"UR", "UA", ""},                     // Ukraine
    {"V2", "AG", ""},                     // Antigua & Barbuda
    {"V3", "BZ", ""},                     // Belize
    {"V4", "KN", ""},                     // St. Kitts & Nevis
    {"V5", "NA", ""},                     // Namibia
    {"V6", "FM", ""},                     // Micronesia
    {"V7", "MH", ""},                     // Marshall Islands
    {"V8", "BN", ""},                     // Brunei Darussalam
    {"VE", "CA", ""},                     // Canada
    {"VK", "AU", ""},                     // Australia
    {"VK0H", "", "Indian/Kerguelen"},     // Heard Island
    {"VK0M", "AU", ""},                   // Macquarie Island
    {"VK9C", "CC", ""},                   // Cocos (Keeling) Islands
    {"VK9L", "AU", ""},                   // Lord Howe Island
    {"VK9M", "AU", ""},                   // Mellish Reef
    {"VK9N", "NF", ""},                   // Norfolk Island
    {"VK9W", "AU", ""},                   // Willis Island
    {"VK9X", "CX", ""},                   // Christmas Island
    {"VP2E", "AI", ""},                   // Anguilla
    {"VP2M", "MS", ""},                   // Montserrat
    {"VP2V", "VG", ""},                   // British Virgin Islands
    {"VP5", "TC", ""},                    // Turks & Caicos Islands
    {"VP6", "PN", ""},                    // Pitcairn Island
    {"VP6/d", "PN", ""},                  // Ducie Island
    {"VP8", "FK", ""},                    // Falkland Islands
    {"VP8/g", "GS", ""},                  // South Georgia Island
    {"VP8/h", "AQ", ""},                  // South Shetland Islands
    {"VP8/o", "AQ", ""},                  // South Orkney Islands
    {"VP8/s", "GS", ""},                  // South Sandwich Islands
    {"VP9", "BM", ""},                    // Bermuda
    {"VQ9", "IO", ""},                    // Chagos Islands
    {"VR", "HK", ""},                     // Hong Kong
    {"VU", "IN", ""},                     // India
    {"VU4", "IN", ""},                    // Andaman & Nicobar Is.
    {"VU7", "IN", ""},                    // Lakshadweep Islands
    {"XE", "MX", ""},                     // Mexico
    {"XF4", "MX", ""},                    // Revillagigedo
    {"XT", "BF", ""},                     // Burkina Faso
    {"XU", "KH", ""},                     // Cambodia
    {"XW", "LA", ""},                     // Laos
    {"XX9", "MO", ""},                    // Macao
    {"XZ", "MM", ""},                     // Myanmar
    {"YA", "AF", ""},                     // Afghanistan
    {"YB", "ID", ""},                     // Indonesia
    {"YI", "IQ", ""},                     // Iraq
    {"YJ", "VU", ""},                     // Vanuatu
    {"YK", "SY", ""},                     // Syria
    {"YL", "LV", ""},                     // Latvia
    {"YN", "NI", ""},                     // Nicaragua
    {"YO", "RO", ""},                     // Romania
    {"YS", "SV", ""},                     // El Salvador
    {"YU", "RS", ""},                     // Serbia
    {"YV", "VE", ""},                     // Venezuela
    {"YV0", "VE", ""},                    // Aves Island
    {"Z2", "ZW", ""},                     // Zimbabwe
    {"Z3", "MK", ""},                     // North Macedonia
    {"Z6", "", "Europe/Belgrade"},        // Republic of Kosovo
    {"Z8", "SS", ""},                     // Republic of South Sudan
    {"ZA", "AL", ""},                     // Albania
    {"ZB", "GI", ""},                     // Gibraltar
    {"ZC4", "CY", ""},                    // UK Base Areas on Cyprus
    {"ZD7", "SH", ""},                    // St. Helena
    {"ZD8", "SH", ""},                    // Ascension Island
    {"ZD9", "SH", ""},                    // Tristan da Cunha & Gough
    {"ZF", "KY", ""},                     // Cayman Islands
    {"ZK3", "TK", ""},                    // Tokelau Islands
    {"ZL", "NZ", ""},                     // New Zealand
    {"ZL7", "NZ", ""},                    // Chatham Islands
    {"ZL8", "NZ", ""},                    // Kermadec Islands
    {"ZL9", "NZ", ""},                    // N.Z. Subantarctic Is.
    {"ZP", "PY", ""},                     // Paraguay
    {"ZS", "ZA", ""},                     // South Africa
    {"ZS8", "ZA", ""},                    // Pr. Edward & Marion Is.
};

// The call areas that name one region, so one zone. Areas left out span zones (UA4, UA9,
// UA0, PY8, PY9, XE2, YB7 to YB9) and are decided by the position instead. The United States'
// areas are a best guess: the zone most of the area's states keep.
constexpr CallAreaZoneRow kCallAreaZones[] = {
    {"K", "", '1', "America/New_York"},     {"K", "", '2', "America/New_York"},
    {"K", "", '3', "America/New_York"},     {"K", "", '4', "America/New_York"},
    {"K", "", '5', "America/Chicago"},      {"K", "", '6', "America/Los_Angeles"},
    {"K", "", '7', "America/Denver"},       {"K", "", '8', "America/New_York"},
    {"K", "", '9', "America/Chicago"},      {"K", "", '0', "America/Chicago"},
    {"VE", "VE", '1', "America/Halifax"},   {"VE", "VA", '1', "America/Halifax"},
    {"VE", "VE", '2', "America/Toronto"},   {"VE", "VA", '2', "America/Toronto"},
    {"VE", "VE", '3', "America/Toronto"},   {"VE", "VA", '3', "America/Toronto"},
    {"VE", "VE", '4', "America/Winnipeg"},  {"VE", "VA", '4', "America/Winnipeg"},
    {"VE", "VE", '5', "America/Regina"},    {"VE", "VA", '5', "America/Regina"},
    {"VE", "VE", '6', "America/Edmonton"},  {"VE", "VA", '6', "America/Edmonton"},
    {"VE", "VE", '7', "America/Vancouver"}, {"VE", "VA", '7', "America/Vancouver"},
    {"VE", "VE", '8', "America/Edmonton"},  {"VE", "VE", '9', "America/Moncton"},
    {"VE", "VO", '1', "America/St_Johns"},  {"VE", "VO", '2', "America/Goose_Bay"},
    {"VE", "VY", '0', "America/Iqaluit"},   {"VE", "VY", '1', "America/Whitehorse"},
    {"VE", "VY", '2', "America/Halifax"},   {"VK", "", '1', "Australia/Sydney"},
    {"VK", "", '2', "Australia/Sydney"},    {"VK", "", '3', "Australia/Melbourne"},
    {"VK", "", '4', "Australia/Brisbane"},  {"VK", "", '5', "Australia/Adelaide"},
    {"VK", "", '6', "Australia/Perth"},     {"VK", "", '7', "Australia/Hobart"},
    {"VK", "", '8', "Australia/Darwin"},    {"UA", "", '1', "Europe/Moscow"},
    {"UA", "", '3', "Europe/Moscow"},       {"UA", "", '6', "Europe/Moscow"},
    {"PY", "", '1', "America/Sao_Paulo"},   {"PY", "", '2', "America/Sao_Paulo"},
    {"PY", "", '3', "America/Sao_Paulo"},   {"PY", "", '4', "America/Sao_Paulo"},
    {"PY", "", '5', "America/Sao_Paulo"},   {"PY", "", '6', "America/Bahia"},
    {"PY", "", '7', "America/Recife"},      {"XE", "", '1', "America/Mexico_City"},
    {"XE", "", '3', "America/Merida"},      {"CE", "", '8', "America/Punta_Arenas"},
    {"YB", "", '0', "Asia/Jakarta"},        {"YB", "", '1', "Asia/Jakarta"},
    {"YB", "", '2', "Asia/Jakarta"},        {"YB", "", '3', "Asia/Jakarta"},
    {"YB", "", '4', "Asia/Jakarta"},        {"YB", "", '5', "Asia/Jakarta"},
    {"YB", "", '6', "Asia/Jakarta"},
};

}  // namespace

std::span<const EntityZoneRow> EntityZoneRows() {
  return kEntityZones;
}
std::span<const CallAreaZoneRow> CallAreaZoneRows() {
  return kCallAreaZones;
}

}  // namespace bazvik
