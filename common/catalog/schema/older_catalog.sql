-- The tables of a tile catalogue of the older format, as this program reads
-- them from an SQLite file (the catalogues themselves were Access files).
-- Test fixtures and the older-catalogue library's stand-in are built from
-- this text. Only the columns the programs read are fixed here; a catalogue
-- may hold more.
--
-- Geometrie holds the 376-byte block that the older-catalogue library hands
-- out (VornikGeometry.h): picture path, size in centimetres, outline.

CREATE TABLE tblTyp (
  ID  INTEGER PRIMARY KEY,
  Typ TEXT
);

CREATE TABLE tblMaterialien (
  ID       INTEGER PRIMARY KEY,
  Material TEXT
);

CREATE TABLE tblGlanzMatt (
  ID          INTEGER PRIMARY KEY,
  Eigenschaft TEXT
);

CREATE TABLE tblStrukturen (
  ID       INTEGER PRIMARY KEY,
  Struktur TEXT
);

CREATE TABLE tblTexturParameter (
  ID         INTEGER PRIMARY KEY,
  StrukturID INTEGER
);

CREATE TABLE tblHersteller (
  ID               INTEGER PRIMARY KEY,
  Hersteller       TEXT,
  Zusatz           TEXT,
  "Staat/Provinz"  TEXT,
  Stadt            TEXT,
  "Straße"         TEXT,
  Hausnummer       TEXT,
  Postfach         INTEGER,
  Postleitzahl     INTEGER,
  Internet         TEXT,
  Email            TEXT,
  Telefon          TEXT,
  Fax              TEXT,
  KontaktTitel     TEXT,
  KontaktPerson    TEXT,
  KontaktTelefon   TEXT
);

CREATE TABLE tblSerie (
  ID           INTEGER PRIMARY KEY,
  Serie        TEXT,
  HerstellerID INTEGER
);

CREATE TABLE tblFliesen (
  ID             INTEGER PRIMARY KEY,
  SerienID       INTEGER,
  Beschreibung   TEXT,
  MaterialID     INTEGER,
  StrukturID     INTEGER,
  "Glanz/Matt"   SMALLINT,
  Typ            SMALLINT,
  Preis          DOUBLE,
  Bestellnummer  TEXT,
  Lieferzeit     INTEGER,
  Geometrie      BLOB,
  HerstellerID   INTEGER
);
