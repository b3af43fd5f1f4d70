-- The empty tile database "QuarnEdit.dbt" that every new tile database is
-- copied from. The programs never create tables or columns: this file fixes
-- the physical definitions.
--
-- Column types stand for the catalogue's own: Long INTEGER, Integer SMALLINT,
-- Byte TINYINT, Single FLOAT (a float value held in a double), Text TEXT
-- (at most 255 characters, the longest text column a catalogue has),
-- Date/Time DOUBLE (an OLE date: days since 30 December 1899), Long Binary
-- BLOB. Record ids are auto-numbers that are never reused.
--
-- Relations are declared but not enforced (foreign keys stay off): deleting a
-- brand leaves its families, as the editor expects.

CREATE TABLE tl_Database (
  Version     TEXT CHECK (length(Version) <= 255),
  Languages   SMALLINT CHECK (Languages BETWEEN -32768 AND 32767),
  CreatedBy   TEXT CHECK (length(CreatedBy) <= 255),
  ModifiedBy  TEXT CHECK (length(ModifiedBy) <= 255),
  CreateDate  DOUBLE,
  ModifyDate  DOUBLE,
  CreateTime  DOUBLE,
  ModifyTime  DOUBLE
);

CREATE TABLE tl_Language (
  Language TEXT CHECK (length(Language) <= 255),
  Code     INTEGER
);

CREATE TABLE tl_Type (
  ID        INTEGER PRIMARY KEY AUTOINCREMENT,
  Type1     TEXT CHECK (length(Type1) <= 255),
  Type2     TEXT CHECK (length(Type2) <= 255),
  Type3     TEXT CHECK (length(Type3) <= 255),
  Type4     TEXT CHECK (length(Type4) <= 255),
  Type5     TEXT CHECK (length(Type5) <= 255),
  Angle     FLOAT,
  GapWidth  TINYINT CHECK (GapWidth BETWEEN 0 AND 255),
  GapRed    TINYINT CHECK (GapRed BETWEEN 0 AND 255),
  GapGreen  TINYINT CHECK (GapGreen BETWEEN 0 AND 255),
  GapBlue   TINYINT CHECK (GapBlue BETWEEN 0 AND 255)
);

CREATE TABLE tl_Material (
  ID        INTEGER PRIMARY KEY AUTOINCREMENT,
  Material1 TEXT CHECK (length(Material1) <= 255),
  Material2 TEXT CHECK (length(Material2) <= 255),
  Material3 TEXT CHECK (length(Material3) <= 255),
  Material4 TEXT CHECK (length(Material4) <= 255),
  Material5 TEXT CHECK (length(Material5) <= 255)
);

CREATE TABLE tl_Structure (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  Structure1 TEXT CHECK (length(Structure1) <= 255),
  Structure2 TEXT CHECK (length(Structure2) <= 255),
  Structure3 TEXT CHECK (length(Structure3) <= 255),
  Structure4 TEXT CHECK (length(Structure4) <= 255),
  Structure5 TEXT CHECK (length(Structure5) <= 255)
);

CREATE TABLE tl_Gloss (
  ID     INTEGER PRIMARY KEY AUTOINCREMENT,
  Gloss1 TEXT CHECK (length(Gloss1) <= 255),
  Gloss2 TEXT CHECK (length(Gloss2) <= 255),
  Gloss3 TEXT CHECK (length(Gloss3) <= 255),
  Gloss4 TEXT CHECK (length(Gloss4) <= 255),
  Gloss5 TEXT CHECK (length(Gloss5) <= 255)
);

-- One row per structure, found by StructureID. A row added with only the two
-- ids takes these lighting defaults.
CREATE TABLE tl_Lighting (
  StructureID      INTEGER REFERENCES tl_Structure (ID),
  GlossID          INTEGER REFERENCES tl_Gloss (ID),
  Ambient          FLOAT DEFAULT 0.7,
  Diffuse          FLOAT DEFAULT 0.7,
  Mirror           FLOAT DEFAULT 0.25,
  Lustre           FLOAT DEFAULT 0.2,
  ColorTilesRed    TINYINT DEFAULT 255 CHECK (ColorTilesRed BETWEEN 0 AND 255),
  ColorTilesGreen  TINYINT DEFAULT 255 CHECK (ColorTilesGreen BETWEEN 0 AND 255),
  ColorTilesBlue   TINYINT DEFAULT 255 CHECK (ColorTilesBlue BETWEEN 0 AND 255),
  ColorMirrorRed   TINYINT DEFAULT 255 CHECK (ColorMirrorRed BETWEEN 0 AND 255),
  ColorMirrorGreen TINYINT DEFAULT 255 CHECK (ColorMirrorGreen BETWEEN 0 AND 255),
  ColorMirrorBlue  TINYINT DEFAULT 255 CHECK (ColorMirrorBlue BETWEEN 0 AND 255)
);
CREATE INDEX tl_Lighting_StructureID ON tl_Lighting (StructureID);

CREATE TABLE tl_Brand (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  FullName      TEXT CHECK (length(FullName) <= 255),
  ShortName     TEXT CHECK (length(ShortName) <= 255),
  Clause        TEXT CHECK (length(Clause) <= 255),
  IIC           TEXT CHECK (length(IIC) <= 255),
  Region        TEXT CHECK (length(Region) <= 255),
  City          TEXT CHECK (length(City) <= 255),
  Street        TEXT CHECK (length(Street) <= 255),
  HouseNumber   TEXT CHECK (length(HouseNumber) <= 255),
  Postbox       TEXT CHECK (length(Postbox) <= 255),
  Postcode      TEXT CHECK (length(Postcode) <= 255),
  Internet      TEXT CHECK (length(Internet) <= 255),
  Email         TEXT CHECK (length(Email) <= 255),
  Phone         TEXT CHECK (length(Phone) <= 255),
  Fax           TEXT CHECK (length(Fax) <= 255),
  ContactTitle  TEXT CHECK (length(ContactTitle) <= 255),
  ContactPerson TEXT CHECK (length(ContactPerson) <= 255),
  ContactPhone  TEXT CHECK (length(ContactPhone) <= 255),
  ContactEmail  TEXT CHECK (length(ContactEmail) <= 255),
  Note          TEXT CHECK (length(Note) <= 255)
);

CREATE TABLE tl_Family (
  ID      INTEGER PRIMARY KEY AUTOINCREMENT,
  Family1 TEXT CHECK (length(Family1) <= 255),
  Family2 TEXT CHECK (length(Family2) <= 255),
  Family3 TEXT CHECK (length(Family3) <= 255),
  Family4 TEXT CHECK (length(Family4) <= 255),
  Family5 TEXT CHECK (length(Family5) <= 255),
  BrandID INTEGER REFERENCES tl_Brand (ID)
);
CREATE INDEX tl_Family_BrandID ON tl_Family (BrandID);

CREATE TABLE tl_Serie (
  ID       INTEGER PRIMARY KEY AUTOINCREMENT,
  Serie1   TEXT CHECK (length(Serie1) <= 255),
  Serie2   TEXT CHECK (length(Serie2) <= 255),
  Serie3   TEXT CHECK (length(Serie3) <= 255),
  Serie4   TEXT CHECK (length(Serie4) <= 255),
  Serie5   TEXT CHECK (length(Serie5) <= 255),
  FamilyID INTEGER REFERENCES tl_Family (ID)
);
CREATE INDEX tl_Serie_FamilyID ON tl_Serie (FamilyID);

CREATE TABLE tl_Tile (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  Title1       TEXT CHECK (length(Title1) <= 255),
  Title2       TEXT CHECK (length(Title2) <= 255),
  Title3       TEXT CHECK (length(Title3) <= 255),
  Title4       TEXT CHECK (length(Title4) <= 255),
  Title5       TEXT CHECK (length(Title5) <= 255),
  Description1 TEXT CHECK (length(Description1) <= 255),
  Description2 TEXT CHECK (length(Description2) <= 255),
  Description3 TEXT CHECK (length(Description3) <= 255),
  Description4 TEXT CHECK (length(Description4) <= 255),
  Description5 TEXT CHECK (length(Description5) <= 255),
  Price1       FLOAT,
  Price2       FLOAT,
  Price3       FLOAT,
  Price4       FLOAT,
  Price5       FLOAT,
  Currency1    TEXT CHECK (length(Currency1) <= 255),
  Currency2    TEXT CHECK (length(Currency2) <= 255),
  Currency3    TEXT CHECK (length(Currency3) <= 255),
  Currency4    TEXT CHECK (length(Currency4) <= 255),
  Currency5    TEXT CHECK (length(Currency5) <= 255),
  SerieID      INTEGER REFERENCES tl_Serie (ID),
  TypeID       INTEGER REFERENCES tl_Type (ID),
  MaterialID   INTEGER REFERENCES tl_Material (ID),
  StructureID  INTEGER REFERENCES tl_Structure (ID),
  GlossID      INTEGER REFERENCES tl_Gloss (ID),
  SupplyNumber TEXT CHECK (length(SupplyNumber) <= 255),
  DeliveryTime SMALLINT CHECK (DeliveryTime BETWEEN -32768 AND 32767),
  Geometry     BLOB
);
CREATE INDEX tl_Tile_SerieID ON tl_Tile (SerieID);
CREATE INDEX tl_Tile_StructureID ON tl_Tile (StructureID);

-- The database password: at most one row. No row: the database has no
-- password. The password itself is never stored, only a salted PBKDF2 hash
-- of its UTF-8 form; it keeps programs out, it does not encrypt the file.
CREATE TABLE db_Password (
  Digest     TEXT NOT NULL,
  Iterations INTEGER NOT NULL,
  Salt       BLOB NOT NULL,
  Hash       BLOB NOT NULL
);
