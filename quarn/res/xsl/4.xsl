<?xml version="1.0" encoding="UTF-8"?>
<!-- The offer: the calculation document as an HTML page to preview, print and save. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="utf-8" doctype-public="-//W3C//DTD HTML 4.01 Transitional//EN"
              doctype-system="http://www.w3.org/TR/html4/loose.dtd"/>

  <xsl:param name="company" select="'Company'"/>
  <xsl:param name="customer" select="'Customer'"/>
  <xsl:param name="tile" select="'Tiles'"/>
  <xsl:param name="description" select="'Description'"/>
  <xsl:param name="manufacturer" select="'Manufacturer'"/>
  <xsl:param name="family" select="'Family'"/>
  <xsl:param name="series" select="'Series'"/>
  <xsl:param name="sn" select="'Catalogue number'"/>
  <xsl:param name="quantity" select="'Quantity'"/>
  <xsl:param name="price" select="'Price'"/>
  <xsl:param name="priceitem" select="'Tile price'"/>
  <xsl:param name="pricetotal" select="'Total'"/>
  <xsl:param name="vat" select="'VAT'"/>
  <xsl:param name="pricetotalinclvat" select="'Total incl. VAT'"/>
  <xsl:param name="previewtitle" select="'Preview'"/>
  <xsl:param name="calculation" select="'Calculation'"/>
  <xsl:param name="cut" select="'cut pieces'"/>
  <xsl:param name="project" select="'Project'"/>
  <xsl:param name="ordernumber" select="'Order number'"/>
  <xsl:param name="date" select="'Date'"/>
  <xsl:param name="seller" select="'Seller'"/>
  <xsl:param name="showprice" select="'1'"/>
  <xsl:param name="showtilepreview" select="'1'"/>
  <xsl:param name="showpreview" select="'1'"/>
  <xsl:param name="showk" select="'0'"/>
  <xsl:param name="space" select="' '"/>
  <xsl:param name="colon" select="':'"/>

  <xsl:template match="/">
    <html>
      <head>
        <title>QUARN</title>
        <style type="text/css">
          body, div, p, h2, h3, table, tr, th, td { margin: 0; padding: 0; border: 0; font-family: Arial, Helvetica, sans-serif; }
          body { padding: 5pt; }
          p { font-size: 12pt; color: black; }
          h2, h3 { color: grey; padding: 3pt 0; }
          table { border: 1px solid; table-layout: fixed; width: 100%; border-collapse: collapse; }
          th { background-color: lightgrey; padding: 3pt; }
          tr, td { border: 1px solid; page-break-inside: avoid; }
          td { vertical-align: top; padding: 3pt; }
          .box { margin-bottom: 10pt; border: 1px solid; padding: 3pt; }
          .block * { page-break-before: avoid; page-break-after: avoid; }
          .bigimage { width: auto; height: auto; max-width: 100%; max-height: 600px; }
          .clear { clear: both; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="calculation"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="calculation">
    <xsl:apply-templates select="header"/>
    <xsl:apply-templates select="tiles"/>
    <xsl:apply-templates select="price"/>
    <xsl:apply-templates select="info"/>
    <xsl:apply-templates select="preview"/>
  </xsl:template>

  <xsl:template name="lines">
    <xsl:for-each select="line1|line2|line3|line4">
      <br/><xsl:value-of select="."/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="labelled">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:value-of select="concat($label, $colon, $space)"/><b><xsl:value-of select="$value"/></b><br/>
  </xsl:template>

  <xsl:template match="header">
    <div class="box block">
      <xsl:if test="company/company_logo">
        <p><img src="{company/company_logo/image}" width="{company/company_logo/width}"
                height="{company/company_logo/height}" alt=""/></p>
      </xsl:if>
      <div style="float: left; width: 33%;">
        <p><b><xsl:value-of select="company/name"/></b>
          <xsl:for-each select="company"><xsl:call-template name="lines"/></xsl:for-each></p>
      </div>
      <div style="float: left; width: 33%;">
        <p><b><xsl:value-of select="concat($customer, $colon)"/></b><br/><xsl:value-of select="customer/name"/>
          <xsl:for-each select="customer"><xsl:call-template name="lines"/></xsl:for-each></p>
      </div>
      <div style="float: left; width: 33%;">
        <p>
          <b><xsl:value-of select="concat($project, $colon, $space)"/></b><xsl:value-of select="project/name"/><br/>
          <b><xsl:value-of select="concat($ordernumber, $colon, $space)"/></b><xsl:value-of select="project/order"/><br/>
          <b><xsl:value-of select="concat($date, $colon, $space)"/></b><xsl:value-of select="project/date"/><br/>
          <b><xsl:value-of select="concat($seller, $colon, $space)"/></b><xsl:value-of select="project/seller"/>
        </p>
      </div>
      <div class="clear"/>
    </div>
  </xsl:template>

  <xsl:template match="tiles">
    <h3><xsl:value-of select="$calculation"/></h3>
    <!-- The table's frame, spacing and column widths are attributes too: the
         program's own viewer lays tables out by them and not by the style. -->
    <table width="100%" border="1" cellspacing="0" cellpadding="4">
      <tr>
        <xsl:choose>
          <xsl:when test="$showprice = '1'">
            <th width="30%" style="width: 30%;"><xsl:value-of select="$tile"/></th>
            <th width="30%" style="width: 30%;"><xsl:value-of select="$description"/></th>
            <th width="20%" style="width: 20%;"><xsl:value-of select="$quantity"/></th>
            <th width="20%" style="width: 20%;"><xsl:value-of select="$price"/></th>
          </xsl:when>
          <xsl:otherwise>
            <th width="40%" style="width: 40%;"><xsl:value-of select="$tile"/></th>
            <th width="40%" style="width: 40%;"><xsl:value-of select="$description"/></th>
            <th width="20%" style="width: 20%;"><xsl:value-of select="$quantity"/></th>
          </xsl:otherwise>
        </xsl:choose>
      </tr>
      <xsl:apply-templates select="tile"/>
    </table>
  </xsl:template>

  <xsl:template match="tile">
    <tr>
      <td>
        <xsl:if test="$showtilepreview = '1' and tile_preview">
          <img style="float: right;" src="{tile_preview/image}" width="{tile_preview/width}"
               height="{tile_preview/height}" alt=""/>
        </xsl:if>
        <b><xsl:value-of select="name"/></b><xsl:value-of select="concat($space, size)"/>
      </td>
      <td>
        <xsl:call-template name="labelled">
          <xsl:with-param name="label" select="$manufacturer"/><xsl:with-param name="value" select="manufacturer"/>
        </xsl:call-template>
        <xsl:call-template name="labelled">
          <xsl:with-param name="label" select="$family"/><xsl:with-param name="value" select="family"/>
        </xsl:call-template>
        <xsl:call-template name="labelled">
          <xsl:with-param name="label" select="$series"/><xsl:with-param name="value" select="series"/>
        </xsl:call-template>
        <xsl:call-template name="labelled">
          <xsl:with-param name="label" select="$sn"/><xsl:with-param name="value" select="sn"/>
        </xsl:call-template>
        <xsl:if test="$showprice = '1'">
          <xsl:call-template name="labelled">
            <xsl:with-param name="label" select="$priceitem"/><xsl:with-param name="value" select="priceitem"/>
          </xsl:call-template>
        </xsl:if>
      </td>
      <td align="right" style="text-align: right;">
        <b><xsl:value-of select="count"/></b>
        <xsl:if test="$showk = '1'"><br/><xsl:value-of select="countk"/></xsl:if>
        <br/><xsl:value-of select="concat($cut, $colon, $space, countcut)"/>
      </td>
      <xsl:if test="$showprice = '1'">
        <td align="right" style="text-align: right;">
          <b><xsl:value-of select="price"/></b>
          <xsl:if test="$showk = '1'"><br/><xsl:value-of select="pricek"/></xsl:if>
        </td>
      </xsl:if>
    </tr>
  </xsl:template>

  <!-- One price block per currency: the totals of the rows priced in it. A
       block after the first stands a little apart from the one above. -->
  <xsl:template match="price">
    <p style="text-align: right;">
      <xsl:if test="preceding-sibling::price">
        <xsl:attribute name="style">text-align: right; margin-top: 6pt;</xsl:attribute>
      </xsl:if>
      <xsl:if test="$showprice = '1'">
        <xsl:value-of select="concat($pricetotal, $colon, $space)"/><b><xsl:value-of select="total"/></b><br/>
        <xsl:value-of select="concat($vat, ' (', vatvalue, ')', $colon, $space)"/><b><xsl:value-of select="vatprice"/></b><br/>
        <xsl:value-of select="concat($pricetotalinclvat, $colon, $space)"/><b><xsl:value-of select="totalvat"/></b>
      </xsl:if>
    </p>
  </xsl:template>

  <xsl:template match="info">
    <div class="box">
      <h3><xsl:value-of select="title"/></h3>
      <xsl:for-each select="line"><xsl:value-of select="."/><br/></xsl:for-each>
    </div>
  </xsl:template>

  <xsl:template match="preview">
    <xsl:if test="$showpreview = '1'">
      <div class="box block">
        <h3><xsl:value-of select="title"/></h3>
        <div style="text-align: center;"><img class="bigimage" src="{image}" alt=""/></div>
      </div>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
