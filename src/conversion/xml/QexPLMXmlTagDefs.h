#pragma once
// The request XML vocabulary: every markup piece, element, attribute and keyword name with which
// XML requests to the PLM server are written and read, and the four entity pairs. Other libraries of the
// client take their tags from here too, so the members are public and their order and texts are fixed;
// the same text may stand in several members, each a member of its own.
#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMXmlTagDefs {
public:
    // The single instance, built on the first call (thread-safe) and destroyed at process exit.
    static const QexPLMXmlTagDefs& s();

    QexPLMXmlTagDefs(const QexPLMXmlTagDefs&) = default;
    QexPLMXmlTagDefs& operator=(const QexPLMXmlTagDefs&) = delete;
    ~QexPLMXmlTagDefs() = default;

    // In place: "&", the double quotation mark, "<" and ">" become their entities, the ampersand first so
    // that the entities written are not escaped again. The apostrophe is left as it is.
    void Escape(QexUnicodeString& text) const;
    // In place, the reverse; "&amp;" is undone last, so a text that held an entity before Escape comes
    // back with that entity. Numeric references and the apostrophe entity are not recognised.
    void Unescape(QexUnicodeString& text) const;

    // Markup pieces.
    const QexUnicodeString sLt;         // 0 <
    const QexUnicodeString sGt;         // 1 >
    const QexUnicodeString sLtSlash;    // 2 </
    const QexUnicodeString sSlashGt;    // 3 />
    const QexUnicodeString sEqualQuote; // 4 ="
    const QexUnicodeString sQuoteBlank; // 5
    const QexUnicodeString sQuote;      // 6 "
    const QexUnicodeString sQuoteGt;    // 7 ">
    const QexUnicodeString sBlank;      // 8
    const QexUnicodeString sCDataBegin; // 9 <![CDATA[
    const QexUnicodeString sCDataEnd;   // 10 ]]>
    // Names.
    const QexUnicodeString sSERVER;                            // 11 SERVER
    const QexUnicodeString sDATABASE;                          // 12 DATABASE
    const QexUnicodeString sDISCRIMINATING;                    // 13 DISCRIMINATING
    const QexUnicodeString sNOT_DISCRIMINATING;                // 14 NOT_DISCRIMINATING
    const QexUnicodeString sSAVE;                              // 15 SAVE
    const QexUnicodeString sOPERATION;                         // 16 OPERATION
    const QexUnicodeString sATTRIBUTES;                        // 17 ATTRIBUTES
    const QexUnicodeString sATTRIBUTE;                         // 18 ATTRIBUTE
    const QexUnicodeString sTRANSACTION;                       // 19 TRANSACTION
    const QexUnicodeString sEXTENSION;                         // 20 EXTENSION
    const QexUnicodeString sEXTENSIONS;                        // 21 EXTENSIONS
    const QexUnicodeString sEXPOSITION;                        // 22 EXPOSITION
    const QexUnicodeString sNODEVERSION;                       // 23 NODEVERSION
    const QexUnicodeString sEXPOSEMODE;                        // 24 EXPOSEMODE
    const QexUnicodeString sSTREAMS;                           // 25 STREAMS
    const QexUnicodeString sSTREAM;                            // 26 STREAM
    const QexUnicodeString sRELATIONS;                         // 27 RELATIONS
    const QexUnicodeString sPATHTYPES;                         // 28 PATHTYPES
    const QexUnicodeString sTYPESTOEXPAND;                     // 29 TYPESTOEXPAND
    const QexUnicodeString sLINK;                              // 30 LINK
    const QexUnicodeString sIDRELATION;                        // 31 IDRELATION
    const QexUnicodeString sCATEGORY;                          // 32 CATEGORY
    const QexUnicodeString sROLE;                              // 33 ROLE
    const QexUnicodeString sPUBNAME;                           // 34 PUBNAME
    const QexUnicodeString sPLMTYPE;                           // 35 PLMTYPE
    const QexUnicodeString sPHYSICALID;                        // 36 PHYSICALID
    const QexUnicodeString sPLMID;                             // 37 PLMID
    const QexUnicodeString sRELATION;                          // 38 RELATION
    const QexUnicodeString sPATHTYPE;                          // 39 PATHTYPE
    const QexUnicodeString sPATHTYPENAME;                      // 40 PATHTYPENAME
    const QexUnicodeString sDESCRIPTION;                       // 41 DESCRIPTION
    const QexUnicodeString sVALUE;                             // 42 VALUE
    const QexUnicodeString sCONDITION;                         // 43 CONDITION
    const QexUnicodeString sCONFIGURATION;                     // 44 CONFIGURATION
    const QexUnicodeString sCONFIG_HANDLER;                    // 45 CONFIG_HANDLER
    const QexUnicodeString sVOLUME;                            // 46 VOLUME
    const QexUnicodeString sLINE;                              // 47 LINE
    const QexUnicodeString sSPHERE;                            // 48 SPHERE
    const QexUnicodeString sCUBOID;                            // 49 CUBOID
    const QexUnicodeString sMatrix34;                          // 50 Matrix34
    const QexUnicodeString sPoint1;                            // 51 Point1
    const QexUnicodeString sPoint2;                            // 52 Point2
    const QexUnicodeString sPointX;                            // 53 PointX
    const QexUnicodeString sPointY;                            // 54 PointY
    const QexUnicodeString sPointZ;                            // 55 PointZ
    const QexUnicodeString sPointT;                            // 56 PointT
    const QexUnicodeString sPROXIMITY;                         // 57 PROXIMITY
    const QexUnicodeString sZONE;                              // 58 ZONE
    const QexUnicodeString sOBJECTTOTREAT;                     // 59 OBJECTTOTREAT
    const QexUnicodeString sMINOROBJREPLACINGBSF;              // 60 MINOROBJREPLACINGBSF
    const QexUnicodeString sOBJECTID;                          // 61 OBJECTID
    const QexUnicodeString sREPROLE;                           // 62 REPROLE
    const QexUnicodeString sOBJECT;                            // 63 OBJECT
    const QexUnicodeString sFILTER;                            // 64 FILTER
    const QexUnicodeString sSELECT;                            // 65 SELECT
    const QexUnicodeString sTAXONS;                            // 66 TAXONS
    const QexUnicodeString sTAXON;                             // 67 TAXON
    const QexUnicodeString sFACETS;                            // 68 FACETS
    const QexUnicodeString sFACET;                             // 69 FACET
    const QexUnicodeString sSUGGESTIONS;                       // 70 SUGGESTIONS
    const QexUnicodeString sWHERE;                             // 71 WHERE
    const QexUnicodeString sORDERBY;                           // 72 ORDERBY
    const QexUnicodeString sCONTEXTID;                         // 73 CONTEXTID
    const QexUnicodeString sITERATIVE_FILTER;                  // 74 ITERATIVE_FILTER
    const QexUnicodeString sITERATIVE_MODE;                    // 75 ITERATIVE_MODE
    const QexUnicodeString sOVERLAY_MODE;                      // 76 OVERLAY_MODE
    const QexUnicodeString sSELECTION;                         // 77 SELECTION
    const QexUnicodeString sBASEOBJECT;                        // 78 BASEOBJECT
    const QexUnicodeString sTYPEPATH;                          // 79 TYPEPATH
    const QexUnicodeString sFILTEREXPLICITSECTION;             // 80 FILTEREXPLICITSECTION
    const QexUnicodeString sFEXPLICIT;                         // 81 FEXPLICIT
    const QexUnicodeString sSIMILARSECTION;                    // 82 SIMILARSECTION
    const QexUnicodeString sWRAPSECTION;                       // 83 WRAPSECTION
    const QexUnicodeString sVIEWPOINTSECTION;                  // 84 VIEWPOINTSECTION
    const QexUnicodeString sPROFILE_LINKED_TO_QUALIF;          // 85 PROFILE_LINKED_TO_QUALIF
    const QexUnicodeString sQUERY;                             // 86 QUERY
    const QexUnicodeString sBASIC;                             // 87 BASIC
    const QexUnicodeString sNAVIGATE;                          // 88 NAVIGATE
    const QexUnicodeString sEXPAND;                            // 89 EXPAND
    const QexUnicodeString sOPEN;                              // 90 OPEN
    const QexUnicodeString sVALIDITY;                          // 91 VALIDITY
    const QexUnicodeString sUNKNOWN;                           // 92 UNKNOWN
    const QexUnicodeString sOP;                                // 93 OP
    const QexUnicodeString sOpPLMTYPE;                         // 94 PLMTYPE
    const QexUnicodeString sCONTEXT;                           // 95 CONTEXT
    const QexUnicodeString sEVENT;                             // 96 EVENT
    const QexUnicodeString sNAME;                              // 97 NAME
    const QexUnicodeString sCreate;                            // 98 Create
    const QexUnicodeString sModify;                            // 99 Modify
    const QexUnicodeString sReplace;                           // 100 Replace
    const QexUnicodeString sDelete;                            // 101 Delete
    const QexUnicodeString sApplyEvent;                        // 102 ApplyEvent
    const QexUnicodeString sNewVersion;                        // 103 NewVersion
    const QexUnicodeString sImport;                            // 104 Import
    const QexUnicodeString sLock;                              // 105 Lock
    const QexUnicodeString sUnlock;                            // 106 Unlock
    const QexUnicodeString sClone;                             // 107 Clone
    const QexUnicodeString sDeleteRef;                         // 108 DeleteRef
    const QexUnicodeString sCheckEditability;                  // 109 CheckEditability
    const QexUnicodeString sLOCKMODE;                          // 110 LOCKMODE
    const QexUnicodeString sNONE;                              // 111 NONE
    const QexUnicodeString sALL_OR_NOTHING;                    // 112 ALL_OR_NOTHING
    const QexUnicodeString sONLY_EDITABLE;                     // 113 ONLY_EDITABLE
    const QexUnicodeString sTYPE;                              // 114 TYPE
    const QexUnicodeString sObjectNAME;                        // 115 NAME
    const QexUnicodeString sObjectTYPE;                        // 116 TYPE
    const QexUnicodeString sNODENAME;                          // 117 NODENAME
    const QexUnicodeString sVERSION;                           // 118 VERSION
    const QexUnicodeString sOBJECTTYPE;                        // 119 OBJECTTYPE
    const QexUnicodeString sMODE;                              // 120 MODE
    const QexUnicodeString sStreamTYPE;                        // 121 TYPE
    const QexUnicodeString sLOCATION;                          // 122 LOCATION
    const QexUnicodeString sOnFile;                            // 123 OnFile
    const QexUnicodeString sInLine;                            // 124 InLine
    const QexUnicodeString sInVault;                           // 125 InVault
    const QexUnicodeString sFORMAT;                            // 126 FORMAT
    const QexUnicodeString sStreamROLE;                        // 127 ROLE
    const QexUnicodeString sWATERMARKSTAMP;                    // 128 WATERMARKSTAMP
    const QexUnicodeString sTYPELATE;                          // 129 TYPELATE
    const QexUnicodeString sAPPLICABILITYDATE;                 // 130 APPLICABILITYDATE
    const QexUnicodeString sACTIONID;                          // 131 ACTIONID
    const QexUnicodeString sINDEX;                             // 132 INDEX
    const QexUnicodeString sISSYSTEM;                          // 133 ISSYSTEM
    const QexUnicodeString sEXPRESSION;                        // 134 EXPRESSION
    const QexUnicodeString sCUSTO;                             // 135 CUSTO
    const QexUnicodeString sMODELER;                           // 136 MODELER
    const QexUnicodeString sTYPECORE;                          // 137 TYPECORE
    const QexUnicodeString sCriterionATTRIBUTE;                // 138 ATTRIBUTE
    const QexUnicodeString sTYPENAME;                          // 139 TYPENAME
    const QexUnicodeString sCriterionOP;                       // 140 OP
    const QexUnicodeString sCriterionTYPE;                     // 141 TYPE
    const QexUnicodeString sSTARTVALUE;                        // 142 STARTVALUE
    const QexUnicodeString sENDVALUE;                          // 143 ENDVALUE
    const QexUnicodeString sCriterionVALUE;                    // 144 VALUE
    const QexUnicodeString sVAL;                               // 145 VAL
    const QexUnicodeString sOPERATOR;                          // 146 OPERATOR
    const QexUnicodeString sDIRECTION;                         // 147 DIRECTION
    const QexUnicodeString sSOURCEMODELER;                     // 148 SOURCEMODELER
    const QexUnicodeString sTARGETMODELER;                     // 149 TARGETMODELER
    const QexUnicodeString sSOURCETYPECORE;                    // 150 SOURCETYPECORE
    const QexUnicodeString sTARGETTYPECORE;                    // 151 TARGETTYPECORE
    const QexUnicodeString sSOURCECUSTO;                       // 152 SOURCECUSTO
    const QexUnicodeString sTARGETCUSTO;                       // 153 TARGETCUSTO
    const QexUnicodeString sSOURCETYPENAME;                    // 154 SOURCETYPENAME
    const QexUnicodeString sTARGETTYPENAME;                    // 155 TARGETTYPENAME
    const QexUnicodeString sQUALITY;                           // 156 QUALITY
    const QexUnicodeString sORIGIN;                            // 157 ORIGIN
    const QexUnicodeString sCENTER;                            // 158 CENTER
    const QexUnicodeString sRADIUS;                            // 159 RADIUS
    const QexUnicodeString sCLEARANCE;                         // 160 CLEARANCE
    const QexUnicodeString sClearance;                         // 161 Clearance
    const QexUnicodeString sClearanceValue;                    // 162 ClearanceValue
    const QexUnicodeString sReferenceID;                       // 163 ReferenceID
    const QexUnicodeString sReferencePLMID;                    // 164 PLMID
    const QexUnicodeString sUUID;                              // 165 UUID
    const QexUnicodeString sACTIVE;                            // 166 ACTIVE
    const QexUnicodeString sTRIM;                              // 167 TRIM
    const QexUnicodeString sFUNCTION;                          // 168 FUNCTION
    const QexUnicodeString sFUNCEXPRESSION;                    // 169 FUNCEXPRESSION
    const QexUnicodeString sPARAMETERS;                        // 170 PARAMETERS
    const QexUnicodeString sOUTPUTS;                           // 171 OUTPUTS
    const QexUnicodeString sAND;                               // 172 AND
    const QexUnicodeString sOR;                                // 173 OR
    const QexUnicodeString sIMPACTEDBY;                        // 174 IMPACTEDBY
    const QexUnicodeString sIMPACTSON;                         // 175 IMPACTSON
    const QexUnicodeString sIMPACTBOTH;                        // 176 IMPACTBOTH
    const QexUnicodeString sISINSTANCEOF;                      // 177 ISINSTANCEOF
    const QexUnicodeString sISOWNEDBY;                         // 178 ISOWNEDBY
    const QexUnicodeString sto;                                // 179 to
    const QexUnicodeString sfrom;                              // 180 from
    const QexUnicodeString storel;                             // 181 torel
    const QexUnicodeString sfromrel;                           // 182 fromrel
    const QexUnicodeString sExpandMODE;                        // 183 MODE
    const QexUnicodeString sEXPANDLIMIT;                       // 184 EXPANDLIMIT
    const QexUnicodeString sCASESENSITIVE;                     // 185 CASESENSITIVE
    const QexUnicodeString sCONVERT_COMPLEX_ID_INTO_SIMPLE_ID; // 186 CONVERT_COMPLEX_ID_INTO_SIMPLE_ID
    const QexUnicodeString sLASTVERSION;                       // 187 LASTVERSION
    const QexUnicodeString sBSF;                               // 188 BSF
    const QexUnicodeString sDEPTH;                             // 189 DEPTH
    const QexUnicodeString sLEVEL;                             // 190 LEVEL
    const QexUnicodeString sITER;                              // 191 ITER
    const QexUnicodeString sRESULTSPERPAGE;                    // 192 RESULTSPERPAGE
    const QexUnicodeString sSTARTRANGEVALUE;                   // 193 STARTRANGEVALUE
    const QexUnicodeString sENDRANGEVALUE;                     // 194 ENDRANGEVALUE
    const QexUnicodeString sMINORMAX;                          // 195 MINORMAX
    const QexUnicodeString sCOMMAND;                           // 196 COMMAND
    const QexUnicodeString sDOMAIN;                            // 197 DOMAIN
    const QexUnicodeString sSUBSTITUTEPREFERED;                // 198 SUBSTITUTEPREFERED
    const QexUnicodeString sOPENONSNAPSHOT;                    // 199 OPENONSNAPSHOT
    const QexUnicodeString sNO_STOP;                           // 200 NO_STOP
    const QexUnicodeString sSTOP_AT_FIRST;                     // 201 STOP_AT_FIRST
    const QexUnicodeString sSTOP_AT_LAST;                      // 202 STOP_AT_LAST
    const QexUnicodeString sLEAF_ONLY;                         // 203 LEAF_ONLY
    const QexUnicodeString sSEARCH;                            // 204 SEARCH
    const QexUnicodeString sSearchMODE;                        // 205 MODE
    const QexUnicodeString sBEHAVIOR;                          // 206 BEHAVIOR
    const QexUnicodeString sSIMILAR;                           // 207 SIMILAR
    const QexUnicodeString sVISUAL;                            // 208 VISUAL
    const QexUnicodeString sADDITIONALPARAMS;                  // 209 ADDITIONALPARAMS
    const QexUnicodeString sPARAM;                             // 210 PARAM
    const QexUnicodeString sMANDATORY_SRS;                     // 211 MANDATORY_SRS
    const QexUnicodeString sMANDATORY_SR;                      // 212 MANDATORY_SR
    const QexUnicodeString sSrROLE;                            // 213 ROLE
    const QexUnicodeString sSR_DEF;                            // 214 SR_DEF
    const QexUnicodeString sPATH_FILTER;                       // 215 PATH_FILTER
    const QexUnicodeString sPREDICATE_MODE;                    // 216 PREDICATE_MODE
    const QexUnicodeString sREFERENCE_ALIAS;                   // 217 REFERENCE_ALIAS
    const QexUnicodeString sALIAS;                             // 218 ALIAS
    // Entity pairs: each plain character, then its entity.
    const QexUnicodeString sQuoteChar;   // 219 "
    const QexUnicodeString sQuoteEntity; // 220 &quot;
    const QexUnicodeString sAmpChar;     // 221 &
    const QexUnicodeString sAmpEntity;   // 222 &amp;
    const QexUnicodeString sLtChar;      // 223 <
    const QexUnicodeString sLtEntity;    // 224 &lt;
    const QexUnicodeString sGtChar;      // 225 >
    const QexUnicodeString sGtEntity;    // 226 &gt;
    // Further names.
    const QexUnicodeString sRANK;                  // 227 RANK
    const QexUnicodeString sRankLOCATION;          // 228 LOCATION
    const QexUnicodeString sATTRIBUTE_PROPERTY;    // 229 ATTRIBUTE_PROPERTY
    const QexUnicodeString sCONST_ATTRIBUTE_VALUE; // 230 CONST_ATTRIBUTE_VALUE
    const QexUnicodeString sTRUE;                  // 231 TRUE
    const QexUnicodeString sFSMP;                  // 232 #FSMP#

private:
    QexPLMXmlTagDefs();
};
