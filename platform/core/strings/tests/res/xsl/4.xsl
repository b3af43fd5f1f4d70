<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:param name="title"/>
  <xsl:template match="/calculation"><html><xsl:value-of select="$title"/></html></xsl:template>
</xsl:stylesheet>
